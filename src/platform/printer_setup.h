#pragma once

// What printing needs of the printer: its resolution and the printable area and paper in
// dots; the paper's edges relative to the printable area's origin (0 or negative).
struct PrinterSetup {
    double resolution = 72;
    double printableWidth = 612;
    double printableHeight = 792;
    double paperWidth = 612;
    double paperHeight = 792;
    double paperLeft = 0;
    double paperTop = 0;
};
