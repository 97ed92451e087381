/*
 * Turns drawing calls into lines of text: each call becomes a verb, its coordinates and the parts
 * of the current graphics state that affect it, and goes to record(). State changes leave no line
 * here; they show only in the suffixes of the calls that follow. The small helpers fix how
 * numbers, strings and colours are spelled, so equal drawings give equal lines.
 */
#include "platform/graphics.h"

#include <initializer_list>

namespace platform {

namespace {

// Six significant digits hide rounding noise: 0.1 + 0.2 is written "0.3", but 1234567 becomes
// "1.23457e+06".
QString number(double value)
{
    return QString::number(value == 0 ? 0.0 : value, 'g', 6);   // no "-0"
}

QString numbers(std::initializer_list<double> values)
{
    QStringList texts;
    for (double value : values)
        texts << number(value);
    return texts.join(QLatin1Char(' '));
}

// Escaping line breaks keeps a call on one line, and escaping quotes and backslashes keeps the end
// of the string unambiguous. Other control characters pass through unchanged.
QString quoted(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('"');
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '"': escaped += QLatin1String("\\\""); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        case '\t': escaped += QLatin1String("\\t"); break;
        default: escaped += c;
        }
    }
    escaped += QLatin1Char('"');
    return escaped;
}

} // namespace

RecordingGraphics::RecordingGraphics(double widthPoints, double heightPoints)
    : width_(widthPoints), height_(heightPoints)
{
}

QString RecordingGraphics::styleSuffix() const
{
    QString suffix;
    if (state().bold)
        suffix += QLatin1String(" b");
    if (state().italic)
        suffix += QLatin1String(" i");
    if (state().underline)
        suffix += QLatin1String(" u");
    return suffix;
}

// The height appears only when it differs from the width: a 1 by 1 pen gives " w1", a 1 by 2 pen "
// w1 h2".
QString RecordingGraphics::penSuffix() const
{
    QString suffix = QLatin1String(" w") + number(state().penWidth);
    if (state().penHeight != state().penWidth)
        suffix += QLatin1String(" h") + number(state().penHeight);
    return suffix;
}

QString RecordingGraphics::colorSuffix() const
{
    const QColor &color = state().color;
    // Opaque black is the unwritten default. Black with any transparency differs in its alpha and
    // is still written.
    if (color.rgba() == qRgb(0, 0, 0))
        return QString();
    // Alpha comes first when present: opaque red is " #ff0000", half transparent red " #80ff0000".
    return QLatin1Char(' ') + color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

void RecordingGraphics::drawString(const QString &text, double x, double y)
{
    record(QLatin1String("text ") + numbers({x, y}) + QLatin1Char(' ') + quoted(text) + QLatin1Char(' ')
           + state().fontName + QLatin1Char(' ') + number(state().textSize) + styleSuffix() + colorSuffix());
}

void RecordingGraphics::drawLine(double x1, double y1, double x2, double y2)
{
    record(QLatin1String("line ") + numbers({x1, y1, x2, y2}) + penSuffix() + colorSuffix());
}

void RecordingGraphics::drawRect(double x, double y, double w, double h)
{
    record(QLatin1String("rect ") + numbers({x, y, w, h}) + penSuffix() + colorSuffix());
}

void RecordingGraphics::fillRect(double x, double y, double w, double h)
{
    record(QLatin1String("fillrect ") + numbers({x, y, w, h}) + colorSuffix());
}

void RecordingGraphics::drawOval(double x, double y, double w, double h)
{
    record(QLatin1String("oval ") + numbers({x, y, w, h}) + penSuffix() + colorSuffix());
}

void RecordingGraphics::fillOval(double x, double y, double w, double h)
{
    record(QLatin1String("filloval ") + numbers({x, y, w, h}) + colorSuffix());
}

// Only the size of the picture is recorded, not its pixels, so two pictures of equal size give the
// same line.
void RecordingGraphics::drawPicture(const QImage &picture, double x, double y, double w, double h,
                                    const QRectF &source)
{
    QString line = QLatin1String("picture ") + numbers({x, y, w, h}) + QLatin1Char(' ')
                   + QString::number(picture.width()) + QLatin1Char('x') + QString::number(picture.height());
    // A QRectF is null when width and height are both zero, whatever its position.
    if (!source.isNull())
        line += QLatin1String(" from ") + numbers({source.x(), source.y(), source.width(), source.height()});
    record(line);
}

void RecordingGraphics::setClip(double x, double y, double w, double h)
{
    record(QLatin1String("clip ") + numbers({x, y, w, h}));
}

void RecordingGraphics::clearClip()
{
    record(QStringLiteral("noclip"));
}

} // namespace platform
