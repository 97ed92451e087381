// The saved forms of a picture item: the "FTPicture" element, the RTF picture group and the
// caches the background pass rebuilds.
#include "richtext/model/ft_picture.h"

#include "platform/base64.h"
#include "platform/input_limits.h"
#include "platform/picture.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/xml_attributes.h"
#include "richtext/model/document_xml_output.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/rtf/rtf_utilities.h"
#include "richtext/rtf/rtf_writer.h"

#include <QDomElement>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

using namespace FTUtilities;

namespace {

// A side a file states: 0 when it states none, never more than the largest picture holds.
int sideFromFile(const QString &text)
{
    return static_cast<int>(std::clamp<qint64>(stringToInt(text), 0, platform::limits::PicturePixels));
}

// A shown side a file states, in whole points: at least 1, never more than the largest picture holds.
int shownSide(double points)
{
    return static_cast<int>(std::clamp<double>(std::round(points), 1, platform::limits::PicturePixels));
}

// The data of the attribute: as its reader decoded it when given, else its value's decoded
// from Base64; none for an empty value.
std::optional<QByteArray> dataOf(const QDomElement &element, const char *name, const std::optional<QByteArray> &decoded)
{
    if (decoded)
        return decoded;
    const QString value = element.attribute(QLatin1String(name));
    if (value.isEmpty())
        return std::nullopt;
    return platform::fromBase64(QStringView(value));
}

} // namespace

FTPicture::FTPicture(RichTextControl *control, const QDomElement &element, bool assignId,
                     const PictureDataInXml::Decoded &data)
    : FTObject(control, element, assignId, ItemKind::picture)
{
    const QSize stated(sideFromFile(element.attribute(QStringLiteral("w"))),
                       sideFromFile(element.attribute(QStringLiteral("h"))));
    const QSize sized = stated.expandedTo(QSize(1, 1));
    const std::optional<QByteArray> pixels = dataOf(element, "d", data.pixels);
    // A custom object's element holds no data: it paints into a blank picture.
    const bool picture = element.tagName().compare(QLatin1String("FTPicture"), Qt::CaseInsensitive) == 0;
    const double sw = stringToDouble(element.attribute(QStringLiteral("sw")));
    const double sh = stringToDouble(element.attribute(QStringLiteral("sh")));
    const bool paintedByCode = !picture && !pixels && !element.hasAttribute(QStringLiteral("e"));
    if (data.aside) {
        // The very file of the picture written, which was within the limits there.
        keepFile(data.aside);
    } else if (element.hasAttribute(QStringLiteral("e"))) {
        setEncodedData(dataOf(element, "e", data.file).value_or(QByteArray()), stated);
    } else if (picture && !pixels) {
        // A picture without data shows as a placeholder of its size, as one beyond the limit,
        // and nothing is allocated for pixels it does not have.
        setEncodedData(QByteArray(), stated);
    } else if (paintedByCode) {
        // Painted at whatever size it is shown at: its picture is made at that size, fitted to
        // the text area, however large the element states it.
        const QSize shown = sw > 0 && sh > 0 ? QSize(shownSide(sw), shownSide(sh)) : sized;
        const QSize canvas = fittedToTextArea(shown);
        setPictureHexData(canvas.width(), canvas.height(), QByteArray());
    } else if (platform::isSizeWithinLimit(sized.width(), sized.height())) {
        // The raw pixels earlier files hold.
        setPictureHexData(sized.width(), sized.height(), pixels.value_or(QByteArray()));
    } else {
        setPictureHexData(1, 1, QByteArray());
    }
    // Bytes kept with the words of their kind stay so, though a reader here could draw them.
    if (element.hasAttribute(QStringLiteral("k")))
        keepRtfKind(element.attribute(QStringLiteral("k")).toLatin1());
    // Shown at the size the element states, taken as it stands (through a factor of the stored
    // size it came back a point smaller now and then); a shown size beyond the largest picture
    // is taken as the stored size.
    const QSize stored = pictureSize();
    double shownWidth = sw > 0 && !paintedByCode ? sw : stored.width();
    double shownHeight = sh > 0 && !paintedByCode ? sh : stored.height();
    if (!platform::isSizeWithinLimit(shownWidth, shownHeight)) {
        shownWidth = stored.width();
        shownHeight = stored.height();
    }
    setPictureSize(static_cast<int>(shownWidth), static_cast<int>(shownHeight));
    callScaleChanged();
}

QSize FTPicture::fittedToTextArea(const QSize &size) const
{
    const double s = requireControl(*this).getDisplayScale();
    const QSize area(static_cast<int>(textAreaLimit(true) / s), static_cast<int>(textAreaLimit(false) / s));
    const QSize limited = platform::isSizeWithinLimit(size.width(), size.height()) ? size : QSize(1, 1);
    if (area.isEmpty() || (limited.width() <= area.width() && limited.height() <= area.height()))
        return limited;
    return limited.scaled(area, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void FTPicture::setEncodedData(const QByteArray &bytes, const QSize &stated)
{
    platform::EncodedPicture picture = platform::encodedPicture(bytes);
    platform::stateSize(picture, stated);
    if (!platform::isWithinLimits(picture)) {
        // Kept as it came and never decoded.
        picture.size = stated.expandedTo(QSize(1, 1));
        picture.format.clear();
        placeholder_ = true;
    }
    keepFile(std::make_shared<const platform::EncodedPicture>(std::move(picture)));
}

void FTPicture::getXML(QXmlStreamWriter &writer) const
{
    if (!callSaveXML(writer)) {
        const Encoding own = encoding();
        writer.writeStartElement(QStringLiteral("FTPicture"));
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("t"), QString::fromLatin1(own.format));
        const FTDocument *document = parentControl ? parentControl->getDoc() : nullptr;
        PictureDataInXml::FilesAside *aside = document ? document->filesAsideWritten() : nullptr;
        if (aside && file_ && rtfKind_.isEmpty() && platform::isWithinLimits(*file_)) {
            DocumentXmlOutput::writeAttribute(writer, QLatin1String(PictureDataInXml::kFileAsideAttribute),
                                              QString::number(aside->size()));
            aside->push_back(file_);
        } else {
            DocumentXmlOutput::writeData(writer, QLatin1String("e"), file_ ? file_->base64() : own.bytes.toBase64());
        }
        if (!rtfKind_.isEmpty())
            DocumentXmlOutput::writeAttribute(writer, QLatin1String("k"), QString::fromLatin1(rtfKind_));
    }
    DocumentXmlOutput::writeAttribute(writer, QLatin1String("w"), QString::number(pictureSize().width()));
    DocumentXmlOutput::writeAttribute(writer, QLatin1String("h"), QString::number(pictureSize().height()));
    DocumentXmlOutput::writeAttribute(writer, QLatin1String("sw"), doubleToString(currentWidth_ * scaledWidthFactor_));
    writer.writeAttribute(QStringLiteral("sh"),
                          doubleToString(currentHeight_ * scaledHeightFactor_));
    getBaseXML(writer);
    writer.writeEndElement();
}

FTPicture::Encoding FTPicture::encoding() const
{
    if (file_)
        return {file_->bytes, file_->format.isEmpty() ? platform::formatOf(file_->bytes) : file_->format};
    if (madeEncoding_.isEmpty())
        madeEncoding_ = RTFUtilities::pictureToPNGString(originalPicture_);
    return {madeEncoding_, QByteArrayLiteral("png")};
}

qint64 FTPicture::encodedBytesAtMost() const
{
    if (file_)
        return file_->bytes.size();
    if (!madeEncoding_.isEmpty())
        return madeEncoding_.size();
    return platform::pngBytesAtMost(pictureSize());
}

void FTPicture::setPictureHexData(int width, int height, const QByteArray &bytes)
{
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

RTFUtilities::PictureGroup FTPicture::getPictureRTFData() const
{
    if (!rtfKind_.isEmpty())
        return keptKindGroup();
    const bool resized = scaledWidthFactor_ != 1.0 || scaledHeightFactor_ != 1.0;
    const QByteArray format = file_ ? file_->format : QByteArrayLiteral("png");
    if ((file_ || !resized) && isBlipFormat(format)) {
        // The picture's own bytes: nothing decoded, nothing lost.
        return ownBytesGroup(format, resized);
    }
    if (convertedGroup_)
        return *convertedGroup_;
    QImage picture = getOriginalPicture();
    if (picture.isNull() && file_) {
        // Bytes no reader decodes (beyond the limit, cut off, of no known format) go out as
        // they came.
        const QByteArray own = platform::formatOf(file_->bytes);
        return ownBytesGroup(isBlipFormat(own) ? own : QByteArray(), resized);
    }
    if (resized && !scaledPicture_.isNull()) {
        picture = scaledPicture_;
    } else if (resized && !picture.isNull()) {
        picture = picture.scaled(shownSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    convertedGroup_ = std::make_shared<const RTFUtilities::PictureGroup>(RTFUtilities::convertPNG(picture));
    return *convertedGroup_;
}

bool FTPicture::isBlipFormat(const QByteArray &format)
{
    return format == "png" || format == "jpeg";
}

RTFUtilities::PictureGroup FTPicture::ownBytesGroup(const QByteArray &format, bool resized) const
{
    // A resized picture read from a file names the size it is shown at; bytes of no format
    // an RTF reader knows name none.
    const QSize size = pictureSize();
    QByteArray words = "{\\pict " + (format.isEmpty() ? QByteArray() : "\\" + format + "blip ") + "\\picw"
        + QByteArray::number(size.width()) + " \\pich" + QByteArray::number(size.height()) + ' ';
    if (resized)
        words += goalWords() + ' ';
    return {words, encoding().bytes};
}

RTFUtilities::PictureGroup FTPicture::keptKindGroup() const
{
    // The goal always: the size the kind's words state is in the kind's units.
    return {"{\\pict " + rtfKind_ + goalWords() + ' ', file_->bytes};
}

QByteArray FTPicture::goalWords() const
{
    return "\\picwgoal" + QByteArray::number(qRound(currentWidth_ * scaledWidthFactor_ * 20)) + "\\pichgoal"
        + QByteArray::number(qRound(currentHeight_ * scaledHeightFactor_ * 20));
}

void FTPicture::keepRtfKind(const QByteArray &words)
{
    // The words go into RTF as they stand.
    if (!file_ || !RTFUtilities::isPictureKind(words))
        return;
    rtfKind_ = words;
    placeholder_ = true;
    convertedGroup_ = {};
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
    encoding();
    needsUpdate_ = false;
}
