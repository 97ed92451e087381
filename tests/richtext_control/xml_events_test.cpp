// The document's XML events reach the host through the editing control, like its other events.
#include "control_host.h"

#include "richtext/model/ft_document.h"

#include <QDomElement>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

TEST(ControlXmlEvents, HostSavesItsOwnElementAndReadsItBackWhenTheTextIsLoaded)
{
    ControlHost source(VezevozadEzid::NormalView);
    source.control->setText(QStringLiteral("Kurs\rRaum"));
    source.control->SaveXML = [](QXmlStreamWriter &writer) {
        writer.writeStartElement(QStringLiteral("Lesezeichen"));
        writer.writeAttribute(QStringLiteral("absatz"), QStringLiteral("1"));
        writer.writeEndElement();
    };
    const QString xml = source.control->getXML();

    ControlHost target(VezevozadEzid::NormalView);
    QStringList events;
    target.control->LoadXMLItem = [&](const QDomElement &element) {
        events << element.tagName() + u'=' + element.attribute(QStringLiteral("absatz"));
    };
    target.control->EndXMLLoad = [&] {
        // Raised when every section is read, before the control shows the text.
        events << QStringLiteral("end:") + QString::number(target.control->getDoc()->getParagraphCount());
    };
    target.control->setXML(xml);
    EXPECT_EQ(events, (QStringList{"Lesezeichen=1", "end:2"}));
    EXPECT_EQ(target.control->getText(), QStringLiteral("Kurs\rRaum"));
    EXPECT_EQ(target.textChanged, 1);
}
