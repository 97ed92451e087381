/*
 * Picks the format for a paste or a drop by walking a fixed table and taking the first entry the
 * other program offers. The table's order decides, not that of the offer.
 */
#include "richtext/control/outside_flavour.h"

#include "richtext/control/clipboard_text.h"

#include "platform/input_limits.h"

namespace outside_flavour {

namespace {

constexpr const char *kLatin1Text = "STRING";

// Text stands before pictures here: an offer of "UTF8_STRING" and "image/png" is pasted as text.
const Flavour kTaken[] = {
    {clipboard_text::kDocumentXmlType, Kind::DocumentXml},
    {clipboard_text::kRtfType, Kind::Rtf},
    {"UTF8_STRING", Kind::Text},
    {"text/plain;charset=utf-8", Kind::Text},
    {kLatin1Text, Kind::Text},
    {"image/png", Kind::Picture},
    {"image/jpeg", Kind::Picture},
};

// Pictures stand before text here: an offer of "image/png" and "text/plain" is dropped as a
// picture.
const Flavour kDropped[] = {
    {clipboard_text::kDocumentXmlType, Kind::DocumentXml},
    {"image/png", Kind::Picture},
    {"image/jpeg", Kind::Picture},
    {"text/uri-list", Kind::Files},
    {clipboard_text::kRtfType, Kind::Rtf},
    {"text/plain;charset=utf-8", Kind::Text},
    {"text/plain", Kind::Text},
};

// The result points into a static table, so it stays valid and must not be freed.
template <std::size_t N>
const Flavour *firstOffered(const Flavour (&flavours)[N], const QStringList &offered, bool pictures)
{
    for (const Flavour &flavour : flavours) {
        if ((pictures || flavour.kind != Kind::Picture) && offered.contains(QLatin1String(flavour.name)))
            return &flavour;
    }
    return nullptr;
}

} // namespace

const Flavour *chosen(const QStringList &announced, bool pictures)
{
    return firstOffered(kTaken, announced, pictures);
}

const Flavour *dropped(const QStringList &offered, bool pictures)
{
    return firstOffered(kDropped, offered, pictures);
}

qint64 bytesLimit(Kind kind)
{
    return kind == Kind::Picture ? platform::limits::PictureBytes : 2 * platform::limits::TextPictureBytes;
}

QString text(const Flavour &flavour, const QByteArray &bytes)
{
    // "STRING" is Latin-1, where the single byte 0xE4 is "ä"; read as UTF-8 it would be malformed.
    return QLatin1String(flavour.name) == QLatin1String(kLatin1Text) ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

} // namespace outside_flavour
