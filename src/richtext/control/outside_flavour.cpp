#include "richtext/control/outside_flavour.h"

#include "richtext/control/clipboard_text.h"

namespace outside_flavour {

namespace {

constexpr const char *kLatin1Text = "STRING";

const Flavour kTaken[] = {
    {clipboard_text::kDocumentXmlType, Kind::DocumentXml},
    {clipboard_text::kRtfType, Kind::Rtf},
    {"UTF8_STRING", Kind::Text},
    {"text/plain;charset=utf-8", Kind::Text},
    {kLatin1Text, Kind::Text},
    {"image/png", Kind::Picture},
    {"image/jpeg", Kind::Picture},
};

} // namespace

const Flavour *chosen(const QStringList &announced, bool pictures)
{
    for (const Flavour &flavour : kTaken) {
        if ((pictures || flavour.kind != Kind::Picture) && announced.contains(QLatin1String(flavour.name)))
            return &flavour;
    }
    return nullptr;
}

QString text(const Flavour &flavour, const QByteArray &bytes)
{
    return QLatin1String(flavour.name) == QLatin1String(kLatin1Text) ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

} // namespace outside_flavour
