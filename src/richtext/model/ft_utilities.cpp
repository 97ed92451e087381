/*
 * Provides the conversions, text helpers and font measurements that the rich text model shares.
 * Numbers, colors and flags are read leniently: malformed text yields a default or a limited value
 * instead of an error. The measuring functions all use one surface that keeps its settings, so
 * each sets the complete font before it asks for a size. Positions within a text count from 1 in
 * the word search but from 0 in the surrogate test.
 */
#include "richtext/model/ft_utilities.h"

#include "richtext/model/ft_style_run.h"

#include "platform/graphics.h"
#include "platform/shaping_alone.h"
#include "platform/text_files.h"

#include <QGuiApplication>
#include <QOperatingSystemVersion>
#include <QStringDecoder>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <limits>

namespace FTUtilities {

// The id handed out last; getNewID increments first, so the first id is 1.
int nextID = 0;

namespace {

constexpr int int32Max = std::numeric_limits<int>::max();
constexpr int int32Min = std::numeric_limits<int>::min();

// The number at the start of a text (optional sign, digits, optional fraction); 0 when the
// text does not start with one.
double leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const int digitsStart = i;
    // isDigit also accepts digits of other scripts. The limit of 128 keeps to ASCII, which the
    // subtraction of '0' below relies on.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    const int integerEnd = i;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
    }
    // A sign or a dot alone is no number, so "-" and "." give 0, while ".5" passes.
    if (i == digitsStart || (i == digitsStart + 1 && t[digitsStart] == u'.'))
        return 0;
    // An exponent is accepted when it is complete.
    int end = i;
    // "2e3" is read as 2000. In "2em" no digit follows the e, so the end stays after the 2 and the
    // rest is ignored.
    if (end < t.size() && (t[end] == u'e' || t[end] == u'E')) {
        int j = end + 1;
        if (j < t.size() && (t[j] == u'-' || t[j] == u'+'))
            ++j;
        const int expStart = j;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128)
            ++j;
        if (j > expStart)
            end = j;
    }
    // A whole number of fewer than 16 digits (most of what a document holds) is exact as it is.
    if (end == integerEnd && end - digitsStart < 16) {
        // Fewer than 16 digits fit both qint64 and the exact whole numbers of a double. The sign
        // is applied at the end: "-12pt" gives -12.
        qint64 whole = 0;
        for (int k = digitsStart; k < end; ++k)
            whole = whole * 10 + (t[k].unicode() - u'0');
        return t[0] == u'-' ? -double(whole) : double(whole);
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    // Too large for a double: the largest one of its sign.
    return t.startsWith(u'-') ? std::numeric_limits<double>::lowest()
                              : std::numeric_limits<double>::max();
}

int clampToInt(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Compared before the cast, because casting a double outside the range of int is undefined
    // behavior.
    if (value >= static_cast<double>(int32Max))
        return int32Max;
    if (value <= static_cast<double>(int32Min))
        return int32Min;
    return static_cast<int>(value);   // truncates toward zero
}

platform::Graphics &measuringSurface()
{
    // Created on first use and kept for the life of the program. It remembers the last font set,
    // so no caller may assume a state.
    static platform::RecordingGraphics surface(1, 1);
    return surface;
}

void setFont(platform::Graphics &g, const QString &name, double size, bool bold, bool italic)
{
    g.setTextFont(name);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
    g.setUnderline(false);
}

bool isControlCharacterToRemove(char16_t c)
{
    // Tab (9) and carriage return (13) are kept. Line feed (10) counts as removable, which is how
    // prepareText notices texts that need converting; it turns line feeds into returns before it
    // applies this test.
    return c <= 8 || (c >= 10 && c <= 12) || (c >= 14 && c <= 31);
}

} // namespace

QString booleanToString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool stringToBoolean(const QString &text)
{
    // Only "true" in any letter case counts; "1" and empty text are false.
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString colorToString(const QColor &color)
{
    return QStringLiteral("%1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QColor stringToColor(const QString &text, const QColor &defaultColor)
{
    if (text.isEmpty())
        return defaultColor;   // (most elements have none)
    const QStringList fields = text.split(u' ');
    if (fields.isEmpty() || fields.first().isEmpty())
        return defaultColor;
    int components[3] = {0, 0, 0};
    // Absent fields stay 0 and the others are limited to 0..255: "300 -5" becomes 255, 0, 0.
    for (int i = 0; i < 3 && i < fields.size(); ++i)
        components[i] = std::clamp(clampToInt(leadingNumber(fields[i])), 0, 255);
    return QColor(components[0], components[1], components[2]);
}

int stringToInt(const QString &text)
{
    return clampToInt(leadingNumber(text));
}

double stringToDouble(const QString &text)
{
    return leadingNumber(text);
}

QString doubleToString(double value)
{
    // A whole number of fewer than 15 digits stands as one (most of what a text holds), with
    // no round through the significant digits.
    if (value == std::trunc(value) && std::abs(value) < 1e15 && !(value == 0 && std::signbit(value)))
        return QString::number(qint64(value));
    // Fractions get up to 15 significant digits, so 0.1 stays "0.1". Negative zero also comes
    // here, which preserves its sign.
    return QString::number(value, 'g', 15);
}

QString textFromBase64(const QString &base64)
{
    // By default the decoder drops a leading byte order mark; this flag keeps it as a character of
    // the text.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8(QByteArray::fromBase64(base64.toLatin1()));
}

int getNewID()
{
    // Incrementing the largest int would overflow, so the count starts over and the next id is 1.
    if (nextID == int32Max)
        nextID = 0;
    return ++nextID;
}

double getScaledLength(double length, double scale, double resolution)
{
    const double product = length * resolution;
    return product * scale;
}

bool isWordDivider(const QString &character)
{
    if (character.isEmpty())
        return false;
    const char16_t c = character.at(0).unicode();
    if (c >= 128)
        return false;
    // The apostrophe (39) is left out, so "don't" is one word. Letters, digits and everything from
    // 128 up belong to words.
    return (c <= 47 && c != 39) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96)
        || (c >= 123 && c <= 127);
}

// Returns the last position of the word going forward, or its first going backward. In "one two"
// the divider is at 4: forward from 1 gives 3, backward from 7 gives 5. Without a divider the
// answer is the end of the text or 1.
int findEndOfWord(const QString &text, int position, bool forward)
{
    if (forward) {
        const int limit = text.size();
        for (int p = position; p <= limit; ++p) {
            if (p >= 1 && isWordDivider(text.mid(p - 1, 1)))
                return p - 1;
        }
        return limit;
    }
    for (int p = position; p >= 1; --p) {
        if (p <= text.size() && isWordDivider(text.mid(p - 1, 1)))
            return p + 1;
    }
    return 1;
}

bool splitsSurrogatePair(const QString &text, int offset)
{
    // offset is the number of code units before the cut. A cut at either end of the text cannot
    // split a pair.
    return offset > 0 && offset < text.size() && text.at(offset - 1).isHighSurrogate()
           && text.at(offset).isLowSurrogate();
}

QString prepareText(const QString &text)
{
    // A text without line feeds or control characters is answered as it is, without a copy.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isControlCharacterToRemove(c.unicode()); }))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r') {
            result.append(u'\r');
            // The line feed of a CR LF pair is skipped, so "a\r\nb\nc" becomes "a\rb\rc" with one
            // return per break.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            result.append(u'\r');
        } else if (!isControlCharacterToRemove(c)) {
            result.append(QChar(c));
        }
    }
    return result;
}

bool readTextFile(const QString &path, QString &text)
{
    if (path.isEmpty())
        return false;
    const auto content = platform::readTextFile(path);
    if (!content)
        return false;
    // text is assigned only after a successful read, so a failure leaves the caller's value as it
    // was.
    text = *content;
    return true;
}

QString getSuffix(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // "a.tar.gz" gives "gz"; a name without a dot, or ending in one, gives an empty suffix.
    return dot < 0 ? QString() : name.mid(dot + 1);
}

int flipScriptLevel(int level, bool subscript)
{
    // Works as a toggle: asking for the present kind goes back to 0, and asking for the other
    // switches directly, so superscript at -1 gives 1.
    if (subscript)
        return level < 0 ? 0 : -1;
    return level > 0 ? 0 : 1;
}

// Font sizes may be fractional: a size times a scale is measured as it is, so a line measures
// at every zoom what it measures at scale 1, times the zoom.
int getStringAscent(const FTStyleRun &run, double scale)
{
    platform::Graphics &g = measuringSurface();
    setFont(g, run.font(), run.getFontSize(), run.bold, run.italic);
    // Measured at the unscaled size and then multiplied, so only the final result is truncated.
    return static_cast<int>(scale * g.textAscent());
}

int getStringAscent(const QString &fontName, int size, double scale)
{
    platform::Graphics &g = measuringSurface();
    // This overload scales the size before measuring, unlike the one for a run.
    setFont(g, fontName, size * scale, false, false);
    return static_cast<int>(g.textAscent());
}

double getStringHeight(const FTStyleRun &run, double scale)
{
    platform::Graphics &g = measuringSurface();
    setFont(g, run.font(), run.getFontSize(), run.bold, run.italic);
    return scale * g.textHeight();
}

int getStringHeight(const QString &fontName, int size, double scale)
{
    // Bold and italic are reset first, so the height does not depend on what was measured
    // before.
    platform::Graphics &g = measuringSurface();
    setFont(g, fontName, size, false, false);
    return static_cast<int>(scale * g.textHeight());
}

double getStringWidth(const FTStyleRun &run, int start, int end, double scale)
{
    // Rounded down after the whole range is measured, so the widths of parts may add up to less
    // than the width of the whole.
    return std::floor(getUnroundedStringWidth(run.getText(start, end), run.font(), run.getFontSize() * scale,
                                              run.bold, run.italic));
}

double getStringWidth(const QString &text, const QString &fontName, int size, bool bold,
                      bool italic)
{
    platform::Graphics &g = measuringSurface();
    setFont(g, fontName, size, bold, italic);
    return std::floor(g.stringWidth(text));
}

double getUnroundedStringWidth(const QString &text, const QString &fontName, double size, bool bold,
                               bool italic)
{
    platform::Graphics &g = measuringSurface();
    setFont(g, fontName, size, bold, italic);
    return g.stringWidth(text);
}

bool shapesAlone(char16_t c, const QString &fontName, bool bold, bool italic)
{
    platform::Graphics &g = measuringSurface();
    // Only the face and style are of interest here. The size is left at 0 on the shared surface,
    // so the next measurement has to set its own.
    setFont(g, fontName, 0, bold, italic);
    return platform::shapesAlone(g, c);
}

void drawBorder(platform::Graphics &g, int x, int y, int width, int height, int penSize,
                const QColor &color, double scale)
{
    // Truncated to whole units: a pen of 1 at scale 1.5 stays 1.
    const int pen = static_cast<int>(penSize * scale);
    g.setPenWidth(pen);
    g.setPenHeight(pen);
    g.setForeColor(color);
    g.drawRect(x, y, width + 1, height + 1);
}

int getDoubleClickTime()
{
    int milliseconds = 500;
    // The style hints belong to a GUI application; without one, 500 ms is used.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        milliseconds = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // Converts to sixtieths of a second: 500 ms gives 30.
    return milliseconds * 60 / 1000;
}

void getMacSystemVersion(int &major, int &minor, int &revision)
{
    const QOperatingSystemVersion version = QOperatingSystemVersion::current();
    // Qt reports an unknown version part as a negative number, which becomes 0 here.
    major = std::max(0, version.majorVersion());
    minor = major > 0 ? std::max(0, version.minorVersion()) : 0;
    revision = minor > 0 || major > 0 ? std::max(0, version.microVersion()) : 0;
}

void initialize()
{
    // Builds the shared surface ahead of the first measurement.
    measuringSurface();
}

platform::Graphics &scratchGraphic()
{
    // This is the measuring surface itself, so any later measurement replaces the font set on it.
    return measuringSurface();
}

} // namespace FTUtilities
