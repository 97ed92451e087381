// Document XML read with the pictures' data set apart: the parser sees short marks, and every
// attribute read through PictureDataSetApart::dataOf is the data the XML holds, decoded; or
// read without that data at all.

#include "richtext/model/picture_data_set_apart.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// Every "e" and "d" attribute of the children of the XML's root, in document order, as dataOf
// reads it (a null array for none).
QByteArrayList dataAttributes(const QString &xml)
{
    QDomDocument dom;
    EXPECT_TRUE(dom.setContent(xml)) << xml.left(200).toStdString();
    QByteArrayList values;
    for (QDomElement element = dom.documentElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        for (const char *name : {"e", "d"}) {
            if (element.hasAttribute(QLatin1String(name)))
                values << PictureDataSetApart::dataOf(element.attribute(QLatin1String(name))).value_or(QByteArray());
        }
    }
    return values;
}

TEST(PictureDataSetApart, ThePictureElementsDataAloneIsSetApartAndReadAsTheXmlHoldsIt)
{
    const QString data = QString(600, u'Q') + QStringLiteral("+/9=");
    const QString shortData = QStringLiteral("iVBORw0KGgo=");
    struct Case {
        const char *name;
        QString xml;
        qsizetype setApart;   // the values set apart
        qint64 characters;    // of all pictures' data
    };
    const Case cases[] = {
        {"double quotes", QStringLiteral("<D><FTPicture t=\"png\" e=\"%1\" w=\"3\"/></D>").arg(data), 1, 604},
        {"single quotes, spaces", QStringLiteral("<D><FTPicture  t = 'png'  e = '%1' /></D>").arg(data), 1, 604},
        {"any case, raw pixels", QStringLiteral("<D><ftpicture d=\"%1\"></ftpicture></D>").arg(data), 1, 604},
        {"two pictures", QStringLiteral("<D><FTPicture e=\"%1\"/><FTPicture e=\"%1A\"/></D>").arg(data), 2, 1209},
        {"short data stays", QStringLiteral("<D><FTPicture e=\"%1\"/></D>").arg(shortData), 0, 12},
        {"an entity stays", QStringLiteral("<D><FTPicture e=\"&#65;%1\"/></D>").arg(data), 0, 609},
        {"a character outside Base64", QStringLiteral("<D><FTPicture e=\"%1!%1\"/></D>").arg(data), 1, 1209},
        {"a line break and letters outside Base64",
         QStringLiteral("<D><FTPicture e=\"%1\n\u00e4%1\"/></D>").arg(data), 1, 1210},
        {"another element's data stays", QStringLiteral("<D><Run e=\"%1\"/></D>").arg(data), 0, 0},
        {"a picture in a comment", QStringLiteral("<D><!-- <FTPicture e=\"%1\"/> --><FTPicture e=\"%1B\"/></D>").arg(data), 1, 605},
        {"a picture in CDATA", QStringLiteral("<D><![CDATA[<FTPicture e=\"%1\"/>]]><FTPicture e=\"%1C\"/></D>").arg(data), 1, 605},
        {"a '>' in an earlier value", QStringLiteral("<D><X a=\"1>2\"/><FTPicture k=\"a>b\" e=\"%1\"/></D>").arg(data), 1, 604},
        {"a document type", QStringLiteral("<!DOCTYPE D><D><FTPicture e=\"%1\"/></D>").arg(data), 0, 604},
    };
    for (const Case &c : cases) {
        PictureDataSetApart apart;
        const QString marked = apart.xml(c.xml);
        EXPECT_EQ(apart.dataCharacters(), c.characters) << c.name;
        EXPECT_EQ(dataAttributes(marked), dataAttributes(c.xml)) << c.name;
        EXPECT_FALSE(dataAttributes(c.xml).isEmpty()) << c.name;
        EXPECT_EQ(c.xml.size() - marked.size() > c.setApart * (data.size() - 100), c.setApart > 0) << c.name;
        EXPECT_EQ(dataAttributes(QString::fromUtf8(apart.xml(c.xml.toUtf8()))), dataAttributes(c.xml)) << c.name;
    }
}

// A mark is read by the set apart that made it while it is in force, also beneath a later
// one; after its end a mark is a value like any other.
TEST(PictureDataSetApart, MarksAreReadWhileTheirSetApartIsInForce)
{
    const QString xml = QStringLiteral("<D><FTPicture e=\"%1\"/></D>").arg(QString(400, u'A'));
    const QByteArrayList data{QByteArray(300, '\0')};   // what 400 'A's stand for
    QString marked;
    {
        PictureDataSetApart outer;
        marked = outer.xml(xml);
        PictureDataSetApart inner;
        EXPECT_EQ(inner.xml(marked), marked);
        EXPECT_EQ(dataAttributes(marked), data);
    }
    EXPECT_NE(dataAttributes(marked), data);
}

} // namespace
