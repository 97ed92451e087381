#pragma once

class QImage;
class QPagedPaintDevice;
class QWidget;

// Prints a picture of a window: a landscape page setup and the printer dialog are shown;
// each copy is one page with the whole picture stretched to the printable area. A cancelled
// dialog prints nothing.
void printWindowPicture(QWidget &window);

// Draws `copies` pages onto the device, each the picture stretched to the whole page area.
void printPictureCopies(QPagedPaintDevice &device, const QImage &picture, int copies);
