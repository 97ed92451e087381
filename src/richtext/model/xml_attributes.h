#pragma once

#include <QDomElement>
#include <QString>
#include <QXmlStreamAttributes>

// The attributes of an element of document XML as its readers look them up by name: those of
// a parsed element, or those the stream reader holds at an element's start, read straight from
// the stream without an element built for them (a text's runs and paragraphs, millions of them).
class XmlAttributes {
public:
    // Parsed elements stand wherever attributes are read.
    XmlAttributes(const QDomElement &element) : element_(&element) {}
    explicit XmlAttributes(const QXmlStreamAttributes &attributes) : stream_(&attributes) {}

    // The value of the attribute `name`; empty when the element has none.
    QString value(QLatin1StringView name) const
    {
        return element_ ? element_->attribute(name) : stream_->value(name).toString();
    }

private:
    const QDomElement *element_ = nullptr;
    const QXmlStreamAttributes *stream_ = nullptr;
};
