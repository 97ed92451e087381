#pragma once

#include <QFile>
#include <QString>
#include <QXmlStreamWriter>

#include <functional>

// Golden files of the XML forms lie in golden/ beside the tests.
inline QString goldenPath(const QString &name)
{
    const QString here = QStringLiteral(__FILE__);
    return here.left(here.lastIndexOf(u'/')) + QStringLiteral("/golden/") + name;
}

// With VELORIN_UPDATE_GOLDEN set in the environment, a test rewrites its golden files.
inline void updateGoldenIfAsked(const QString &name, const QString &text)
{
    if (qEnvironmentVariableIsEmpty("VELORIN_UPDATE_GOLDEN"))
        return;
    QFile file(goldenPath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

inline QString readGolden(const QString &name)
{
    QFile file(goldenPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing golden file %1>").arg(name);
    return QString::fromUtf8(file.readAll());
}

// The XML a writer function produces inside a root element "items", one element per line.
inline QString writeXml(const std::function<void(QXmlStreamWriter &)> &write)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writer.writeStartElement(QStringLiteral("items"));
    write(writer);
    writer.writeEndElement();
    text.append(u'\n');
    return text;
}
