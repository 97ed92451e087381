// The saved forms of a picture item: the "FTPicture" element, the RTF picture group and the
// caches the background pass rebuilds.
#include "richtext/model/ft_picture.h"

#include "richtext/model/ft_utilities.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/rtf/rtf_writer.h"

#include <QDomElement>
#include <QXmlStreamWriter>

using namespace FTUtilities;

namespace {

// A size a file describes, limited so a malformed file cannot make a huge picture.
int sizeFromFile(const QString &text)
{
    return std::clamp(stringToInt(text), 1, FTPicture::maxSide);
}

} // namespace

FTPicture::FTPicture(RichTextControl *control, const QDomElement &element, bool assignId)
    : FTObject(control, element, assignId)
{
    int width = sizeFromFile(element.attribute(QStringLiteral("w")));
    int height = sizeFromFile(element.attribute(QStringLiteral("h")));
    if (static_cast<qint64>(width) * height > maxPixels) {
        width = 1;
        height = 1;
    }
    setPictureHexData(width, height, element.attribute(QStringLiteral("d")));
    width = originalPicture_.width();
    height = originalPicture_.height();
    const double sw = stringToDouble(element.attribute(QStringLiteral("sw")));
    const double sh = stringToDouble(element.attribute(QStringLiteral("sh")));
    double widthFactor = sw > 0 ? sw / originalPicture_.width() : 1.0;
    double heightFactor = sh > 0 ? sh / originalPicture_.height() : 1.0;
    // A shown size beyond the largest picture is taken as the stored size.
    if (widthFactor * width > maxSide || heightFactor * height > maxSide) {
        widthFactor = 1.0;
        heightFactor = 1.0;
    }
    setPictureSize(static_cast<int>(width * widthFactor), static_cast<int>(height * heightFactor));
    callScaleChanged();
}

void FTPicture::getXML(QXmlStreamWriter &writer) const
{
    if (!callSaveXML(writer)) {
        writer.writeStartElement(QStringLiteral("FTPicture"));
        writer.writeAttribute(QStringLiteral("d"), getPictureHexData());
    }
    writer.writeAttribute(QStringLiteral("w"), QString::number(pictureSize().width()));
    writer.writeAttribute(QStringLiteral("h"), QString::number(pictureSize().height()));
    writer.writeAttribute(QStringLiteral("sw"), doubleToString(currentWidth_ * scaledWidthFactor_));
    writer.writeAttribute(QStringLiteral("sh"),
                          doubleToString(currentHeight_ * scaledHeightFactor_));
    getBaseXML(writer);
    writer.writeEndElement();
}

QString FTPicture::getPictureHexData() const
{
    if (!hexPictureCache_.isEmpty())
        return hexPictureCache_;
    const QImage picture = getOriginalPicture();
    const int w = picture.width();
    const int h = picture.height();
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(w) * h * 3);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const QRgb pixel = picture.pixel(x, y);
            bytes.append(static_cast<char>(qRed(pixel)));
            bytes.append(static_cast<char>(qGreen(pixel)));
            bytes.append(static_cast<char>(qBlue(pixel)));
        }
    }
    hexPictureCache_ = QString::fromLatin1(bytes.toBase64());
    return hexPictureCache_;
}

void FTPicture::setPictureHexData(int width, int height, const QString &data)
{
    const QByteArray bytes = QByteArray::fromBase64(data.toLatin1());
    const qint64 plain = static_cast<qint64>(width) * height * 3;
    const qint64 padded = static_cast<qint64>(width + 1) * (height + 1) * 3;
    // Data of neither layout does not describe a picture of this size: a blank 1 × 1 picture
    // stands in, so a malformed file allocates nothing large.
    if (!bytes.isEmpty() && bytes.size() != plain && bytes.size() != padded) {
        width = 1;
        height = 1;
    }
    QImage picture = createNewPicture(width, height, 32).copy(0, 0, width, height);
    if (!bytes.isEmpty() && (bytes.size() == plain || bytes.size() == padded)) {
        const int columns = bytes.size() == plain ? width : width + 1;
        const int rows = bytes.size() == plain ? height : height + 1;
        const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
        for (int x = 0; x < columns; ++x) {
            for (int y = 0; y < rows; ++y, p += 3) {
                if (x < width && y < height)
                    picture.setPixel(x, y, qRgb(p[0], p[1], p[2]));
            }
        }
    }
    setPicture(picture);
}

void FTPicture::getRTF(RTFWriter &writer) const
{
    if (callSaveRTF(writer))
        return;
    writer.startGroup();
    FTObject::getRTF(writer);
    writer.setPicture(getPictureRTFData());
    writer.endGroup();
}

QString FTPicture::getPictureRTFData() const
{
    if (!rtfPictData_.isEmpty())
        return rtfPictData_;
    const bool resized = scaledWidthFactor_ != 1.0 || scaledHeightFactor_ != 1.0;
    const char *blip = !file_ ? nullptr : file_->format == "png" ? "\\pngblip" : file_->format == "jpeg" ? "\\jpegblip" : nullptr;
    if (blip && (!resized || placeholder_)) {
        // The file's own bytes: nothing decoded, nothing lost.
        rtfPictData_ = QStringLiteral("{\\pict %1 \\picw%2 \\pich%3 ")
                           .arg(QLatin1String(blip))
                           .arg(file_->size.width())
                           .arg(file_->size.height())
            + QString::fromLatin1(RTFUtilities::binaryToHex(file_->bytes)) + u'}';
        return rtfPictData_;
    }
    QImage picture = getOriginalPicture();
    if (resized && !scaledPicture_.isNull()) {
        picture = scaledPicture_;
    } else if (resized && !picture.isNull()) {
        picture = picture.scaled(shownSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    rtfPictData_ = RTFUtilities::convertPNG(picture);
    return rtfPictData_;
}

void FTPicture::updateData(bool force)
{
    if (!force && !needsUpdate_)
        return;
    if (file_) {
        needsUpdate_ = false;   // its saved forms are made from the file when saved
        return;
    }
    getPictureRTFData();
    getPictureHexData();
    needsUpdate_ = false;
}
