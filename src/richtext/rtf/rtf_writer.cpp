#include "richtext/rtf/rtf_writer.h"

#include "platform/picture.h"

namespace {

QString colorText(const QColor &color)
{
    return QStringLiteral("%1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QString quoted(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'"', QStringLiteral("\\\""));
    text.replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\r', QStringLiteral("\\r"));
    text.replace(u'\n', QStringLiteral("\\n"));
    return u'"' + text + u'"';
}

} // namespace

RTFWriter::~RTFWriter() = default;

void RTFWriter::newParagraph() { record(QStringLiteral("newParagraph")); }
void RTFWriter::startGroup() { record(QStringLiteral("startGroup")); }
void RTFWriter::endGroup() { record(QStringLiteral("endGroup")); }
void RTFWriter::setText(const QString &text) { record(QStringLiteral("setText ") + quoted(text)); }
void RTFWriter::setPicture(const QString &picture)
{
    record(QStringLiteral("setPicture ") + picture.left(40) + QStringLiteral(" (%1)").arg(picture.size()));
}
void RTFWriter::setBold() { record(QStringLiteral("setBold")); }
void RTFWriter::setItalic() { record(QStringLiteral("setItalic")); }
void RTFWriter::setStrikeThrough() { record(QStringLiteral("setStrikeThrough")); }
void RTFWriter::setUnderline() { record(QStringLiteral("setUnderline")); }
void RTFWriter::setFont(const QString &name) { record(QStringLiteral("setFont ") + quoted(name)); }
void RTFWriter::setFontSize(int points) { record(QStringLiteral("setFontSize %1").arg(points)); }
void RTFWriter::setSuperscript(int points) { record(QStringLiteral("setSuperscript %1").arg(points)); }
void RTFWriter::setSubscript(int points) { record(QStringLiteral("setSubscript %1").arg(points)); }
void RTFWriter::setBackgroundColor(const QColor &color)
{
    record(QStringLiteral("setBackgroundColor ") + colorText(color));
}
void RTFWriter::setForegroundColor(const QColor &color)
{
    record(QStringLiteral("setForegroundColor ") + colorText(color));
}
void RTFWriter::setCharacterStyle(const QString &name)
{
    record(QStringLiteral("setCharacterStyle ") + quoted(name));
}

void RTFWriter::setPageBreak() { record(QStringLiteral("setPageBreak")); }
void RTFWriter::setParagraphStyle(const QString &name)
{
    record(QStringLiteral("setParagraphStyle ") + quoted(name));
}
void RTFWriter::setAlignment(int alignment) { record(QStringLiteral("setAlignment %1").arg(alignment)); }
void RTFWriter::setBeforeSpace(double inches) { record(QStringLiteral("setBeforeSpace %1").arg(inches)); }
void RTFWriter::setAfterSpace(double inches) { record(QStringLiteral("setAfterSpace %1").arg(inches)); }
void RTFWriter::setLineSpacing(double multiple) { record(QStringLiteral("setLineSpacing %1").arg(multiple)); }
void RTFWriter::setLeftMargin(double inches) { record(QStringLiteral("setLeftMargin %1").arg(inches)); }
void RTFWriter::setRightMargin(double inches) { record(QStringLiteral("setRightMargin %1").arg(inches)); }
void RTFWriter::setFirstIndent(double inches) { record(QStringLiteral("setFirstIndent %1").arg(inches)); }
void RTFWriter::setParagraphBackgroundColor(const QColor &color)
{
    record(QStringLiteral("setParagraphBackgroundColor ") + colorText(color));
}
void RTFWriter::addTabStop(double inches) { record(QStringLiteral("addTabStop %1").arg(inches)); }

void RTFWriter::addCharacterStyle(std::unique_ptr<RTFCharacterStyle> style)
{
    record(QStringLiteral("addCharacterStyle ") + quoted(style->getStyleName()));
    characterStyles_.push_back(std::move(style));
}

void RTFWriter::addParagraphStyle(std::unique_ptr<RTFParagraphStyle> style)
{
    record(QStringLiteral("addParagraphStyle ") + quoted(style->getStyleName()));
    paragraphStyles_.push_back(std::move(style));
}

namespace RTFUtilities {

QString convertPNG(const QImage &picture)
{
    const QByteArray png = platform::pictureToBytes(picture, "PNG");
    return QStringLiteral("{\\pict \\pngblip \\picw%1 \\pich%2 ")
               .arg(picture.width())
               .arg(picture.height())
        + QString::fromLatin1(png.toHex().toUpper()) + u'}';
}

} // namespace RTFUtilities
