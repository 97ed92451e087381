#pragma once

#include <QImage>
#include <QString>

// The pictures of the windows' icon buttons and of the date picker's day marks. Each is read
// from its file on first use and kept, so every button that shows it shares the one picture.
// A picture whose file is missing is a null image, and the next call looks for the file again.
namespace icons {

QImage Exit1();
QImage DataIn();
QImage close();
QImage DataDel();
QImage ArrowButtonR();
QImage ArrowButtonL();
QImage txtin();
QImage ArrowButtonRmin();
QImage ausgang();
QImage txtoutPref();
QImage ArrowButtonLmin();
QImage minus2mini1();
QImage alignlinks();
QImage plus2mini1();
QImage alignzent();
QImage user_add();
QImage rose();
QImage Shared1();
QImage post1();
QImage gelb();
QImage InfominiRot();
QImage rosa1();
QImage Screen1();
QImage Print();
QImage txtout();
QImage editdeslectall();
QImage editselall();
QImage redo();
QImage undo();
QImage InfominiRot2();
QImage printMiniMini();

// The folder the pictures are read from: the program's resources (":/icons"). Tests point it
// at a folder of their own; an empty path restores the resources. Forgets every kept picture.
void setFolderForTests(const QString &folder);

// How often a picture file was read (tests).
int fileReads();

} // namespace icons
