/*
 * Turns end-text files into entries and entries back into file text. read decodes a file, strips
 * control characters and hands the text to parse; compose writes the record form that parse
 * understands. The remaining functions settle the store's place and judge names and paths without
 * reading a file's content.
 */
#include "windows/print/end_texts.h"

#include "platform/files.h"
#include "platform/input_limits.h"
#include "platform/outside_text.h"
#include "platform/text_files.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace endtexts {

QList<Entry> parse(const QString &fileText)
{
    QStringList records;
    for (const QString &line : platform::splitLines(fileText)) {
        // "(1: A)x", "y", "(2: B)z" become two records, the first with the text "x\ny".
        if (records.isEmpty() || line.startsWith(QLatin1Char('(')))
            records << line;
        else
            records.last() += QLatin1Char('\n') + line;
    }
    QList<Entry> entries;
    for (const QString &record : std::as_const(records)) {
        // The first ")" ends the name, so a text may contain more of them: "(a)b)c" gives the name
        // "a" and the text "b)c".
        const qsizetype close = record.indexOf(QLatin1Char(')'));
        if (close < 0)
            entries.append({QString(), record});
        else
            entries.append({record.mid(1, close - 1), record.mid(close + 1)});
    }
    return entries;
}

std::optional<QList<Entry>> read(const QString &path)
{
    const std::optional<QString> text = platform::readOutsideText(path, platform::Encoding::Utf8,
                                                                  platform::limits::EndTextFileBytes);
    if (!text)
        return std::nullopt;
    // Line ends must survive this first pass, because parse finds the records by them; the names
    // are stripped of them afterwards.
    QList<Entry> entries = parse(platform::withoutControlCharacters(*text, u"\t\n\r"));
    for (Entry &entry : entries)
        entry.name = platform::withoutControlCharacters(entry.name);   // a name is one line without tabs
    return entries;
}

QString compose(const QList<Entry> &entries)
{
    QString text;
    for (const Entry &entry : entries)
        if (!entry.text.trimmed().isEmpty())
            text += QLatin1Char('(') + entry.name + QLatin1Char(')') + entry.text + QLatin1Char('\n');
    return text;
}

QString storePath()
{
    const QString folder = platform::childPath(platform::programFolder(), QStringLiteral("Listen_Vorlagen"));
    if (!platform::folderExists(folder))
        platform::createFolder(folder);
    return platform::childPath(folder, QStringLiteral("Zusatztexte.txt"));
}

int slotNumber(const QString &name)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)\\s*:"));
    const QRegularExpressionMatch match = number.match(name);
    // "12: Gruß" gives 12. Digits too large for an int also give 0, as toInt fails on them.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

bool isPlainTextFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix != QLatin1String("doc") && suffix != QLatin1String("docx") && suffix != QLatin1String("rtf");
}

} // namespace endtexts
