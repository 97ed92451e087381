#pragma once

#include "richtext/model/plain_paragraph_xml.h"

#include <QDomElement>
#include <QString>
#include <QXmlStreamAttributes>

#include <algorithm>
#include <cstring>
#include <span>

// The attributes of an element of document XML as its readers look them up by name: those of
// a parsed element, or those the stream reader holds at an element's start, read straight from
// the stream without an element built for them (a text's runs and paragraphs, millions of them),
// or those of a paragraph in the plain form read from the bytes (PlainParagraphXml).
class XmlAttributes {
public:
    // Parsed elements stand wherever attributes are read.
    XmlAttributes(const QDomElement &element) : element_(&element) {}
    explicit XmlAttributes(const QXmlStreamAttributes &attributes) : stream_(&attributes) {}
    explicit XmlAttributes(std::span<const PlainParagraphXml::Attribute> plain) : plain_(plain), isPlain_(true) {}

    // The value of the attribute `name`; empty when the element has none.
    QString value(QLatin1StringView name) const
    {
        if (isPlain_) {
            const auto named = std::find_if(plain_.begin(), plain_.end(), [name](const PlainParagraphXml::Attribute &attribute) {
                return attribute.name.size() == name.size()
                    && std::memcmp(attribute.name.data(), name.data(), std::size_t(name.size())) == 0;
            });
            return named == plain_.end() ? QString() : QString::fromLatin1(named->value);
        }
        return element_ ? element_->attribute(name) : stream_->value(name).toString();
    }

private:
    const QDomElement *element_ = nullptr;
    const QXmlStreamAttributes *stream_ = nullptr;
    std::span<const PlainParagraphXml::Attribute> plain_;
    bool isPlain_ = false;
};
