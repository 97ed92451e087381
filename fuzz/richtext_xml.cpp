// Fuzz target: document XML read into the rich-text model — paragraph styles, character
// styles and paragraphs with their inline items (runs, tabs, pictures, hyperlinks), read by
// the paragraph's own reader — then composed, measured and written back.
#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_custom_hyperlink.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_object.h"
#include "richtext/model/rich_text_control.h"
#include "support/fuzz_application.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void readDocument(const QByteArray &bytes)
{
    QDomDocument dom;
    if (!dom.setContent(bytes))
        return;
    RichTextControl control;
    control.XmlObjectCreate = [](RichTextControl &c, const QDomElement &e) -> std::shared_ptr<FTObject> {
        if (e.tagName().compare(QLatin1String("FTCustomHyperlink"), Qt::CaseInsensitive) == 0)
            return std::make_shared<FTCustomHyperlink>(&c, e, true);
        return nullptr;
    };
    FTDocument document(&control, QColor(255, 255, 255));
    control.setDoc(&document);

    QString out;
    QXmlStreamWriter writer(&out);
    writer.writeStartElement(QStringLiteral("root"));
    for (QDomElement child = dom.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("ParagraphStyles") || name == QLatin1String("CharacterStyles")) {
            for (QDomElement s = child.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
                writer.writeStartElement(s.tagName());
                if (name == QLatin1String("ParagraphStyles"))
                    FTParagraphStyle(&control, s).getXML(writer);
                else
                    FTCharacterStyle(&control, s).getXML(writer);
                writer.writeEndElement();
            }
            continue;
        }
        if (name != QLatin1String("FTParagraph"))
            continue;
        FTParagraph *paragraph = document.addNewParagraph(nullptr);
        paragraph->addXmlNode(child);
        paragraph->updatePositions(true);
        paragraph->composeLines();
        for (int i = 0; i < paragraph->getItemCount(); ++i)
            paragraph->getItem(i)->getXML(writer);
    }
    writer.writeEndElement();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("richtext_xml");
    // Every exception escaping the reader is a finding: a malformed file must be read
    // without a null-object error.
    readDocument(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
