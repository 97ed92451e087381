#pragma once

#include "richtext/model/ft_structures.h"

#include <QColor>
#include <QString>

class FTStyleRun;

namespace platform {
class Graphics;
}

// Free functions shared by the whole rich-text model: text forms of values, the id counter,
// lengths, words, text preparation and measuring on one shared 72-dpi surface.
namespace FTUtilities {

// The largest font size (points) a file may give; larger sizes read from a file are cut to it.
constexpr int maxFontSize = 1000;

// The counter behind getNewID (the last id handed out; 0 at program start).
extern int nextID;

QString booleanToString(bool value);
// True exactly when the text equals "true" in any letter case.
bool stringToBoolean(const QString &text);
// Red, green and blue as decimal numbers joined by single blanks.
QString colorToString(const QColor &color);
// The default when the first blank-separated field is empty; otherwise the first three
// fields as numbers (missing or non-numeric 0), each clamped to 0..255.
QColor stringToColor(const QString &text, const QColor &defaultColor);
// A number read from a file: its leading integer, clamped to the Int32 range; 0 when none.
int stringToInt(const QString &text);
// A real number read from a file; 0 when not a finite number.
double stringToDouble(const QString &text);
// The decimal text of a real number as the document form writes it.
QString doubleToString(double value);
// The text whose UTF-8 bytes a document form holds as Base64, every character as it stands:
// a U+FEFF at its start is a character of the text, no byte-order mark.
QString textFromBase64(const QString &base64);

// The next object id: 1, 2, ... up to the Int32 maximum, then 1 again.
int getNewID();

// (length × resolution) × scale.
double getScaledLength(double length, double scale, double resolution);

bool isWordDivider(const QString &character);
// The 1-based position where the word around `position` ends (forward) or starts (backward).
int findEndOfWord(const QString &text, int position, bool forward);

// True when the 0-based `offset` stands between the two UTF-16 units of a surrogate pair.
bool splitsSurrogatePair(const QString &text, int offset);

// Line endings become CR and every control character except tab and CR is removed.
QString prepareText(const QString &text);
// Reads a text file whole (UTF-8); false when there is no file or it cannot be read.
bool readTextFile(const QString &path, QString &text);
// The text after the last "." of a file name; empty when there is none.
QString getSuffix(const QString &name);
// Switches subscript (or superscript) off when on, else on in place of the other kind.
int flipScriptLevel(int level, bool subscript);

// Measuring on the shared 72-dpi surface.
int getStringAscent(const FTStyleRun &run, double scale);
int getStringAscent(const QString &fontName, int size, double scale);
double getStringHeight(const FTStyleRun &run, double scale);
int getStringHeight(const QString &fontName, int size, double scale);
double getStringWidth(const FTStyleRun &run, int start, int end, double scale);
double getStringWidth(const QString &text, const QString &fontName, int size, bool bold, bool italic);
// The width as the shaper gives it, before rounding down to whole points.
double getUnroundedStringWidth(const QString &text, const QString &fontName, double size, bool bold,
                               bool italic);
// Whether the font shapes the character alike wherever it stands among such characters, apart
// from pair kerning (platform::shapesAlone).
bool shapesAlone(char16_t c, const QString &fontName, bool bold, bool italic);

// A rectangle frame width + 1 by height + 1 with a pen of penSize × scale.
void drawBorder(platform::Graphics &g, int x, int y, int width, int height, int penSize,
                const QColor &color, double scale);

// The system's double-click interval in ticks (1/60 second).
int getDoubleClickTime();
void getMacSystemVersion(int &major, int &minor, int &revision);
// Creates the measuring surface; later calls do nothing.
void initialize();
// The shared measuring surface (made on first use).
platform::Graphics &scratchGraphic();

} // namespace FTUtilities
