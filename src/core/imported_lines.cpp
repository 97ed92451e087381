#include "imported_lines.h"

#include "platform/input_limits.h"
#include "platform/outside_fields.h"

#include <QDir>

namespace globalsModule {

namespace {

// One field of a line as `zerlege` would give it from the line without its control characters:
// trimmed, and read no further than the field limit needs.
struct FieldScan {
    QString text;
    bool tooLong = false;
    bool lastOfLine = true;   // no separator after it
    qsizetype next = 0;       // where the next field starts
};

FieldScan scanField(const QString &line, qsizetype at)
{
    FieldScan field;
    // Blanks after the text so far: taken when more text follows, dropped at the field's end.
    QString blanks;
    qsizetype blankCount = 0;
    for (; at < line.size(); ++at) {
        const QChar c = line.at(at);
        if (c == u';') {
            field.lastOfLine = false;
            ++at;
            break;
        }
        if (platform::isTakenOut(c))
            continue;
        if (c.isSpace()) {
            if (field.text.isEmpty())
                continue;
            ++blankCount;
            if (field.text.size() + blanks.size() <= platform::limits::FieldCharacters)
                blanks.append(c);
            continue;
        }
        if (field.text.size() + blankCount >= platform::limits::FieldCharacters) {
            field.tooLong = true;   // the rest of the line is never read
            break;
        }
        field.text += blanks;
        field.text.append(c);
        blanks.clear();
        blankCount = 0;
    }
    field.next = at;
    return field;
}

} // namespace

ImportedLine splitImportedLine(const QString &line, int capacity)
{
    ImportedLine split;
    split.fields = QStringList(capacity + 1);
    qsizetype at = 0;
    while (split.count < capacity) {
        FieldScan field = scanField(line, at);
        if (field.tooLong) {
            ++split.count;
            split.fault = platform::fieldTooLongText(QString::number(split.count));
            break;
        }
        if (field.lastOfLine && field.text.isEmpty())
            break;   // a line end after a separator adds no field, nor does an empty line
        split.fields[++split.count] = std::move(field.text);
        if (field.lastOfLine)
            break;
        at = field.next;
    }
    return split;
}

void RejectedLines::add(qsizetype line, const QString &reason)
{
    if (++count_ <= platform::limits::ShownRejectedLines)
        shown_.append(QStringLiteral("Zeile %1: %2").arg(line).arg(reason));
}

QString RejectedLines::text() const
{
    QString text = QStringLiteral("Übersprungen: %1 %2").arg(count_).arg(count_ == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen"));
    for (const QString &line : shown_)
        text += QLatin1Char('\n') + line;
    if (count_ > shown_.size())
        text += QStringLiteral("\n… und %1 weitere").arg(count_ - shown_.size());
    return text;
}

QString noValidLineMessage(const QString &path, const RejectedLines &rejected)
{
    QString message = QStringLiteral("Die Datei „") + QDir::toNativeSeparators(path)
                      + QStringLiteral("“ enthält keine Zeile, die eingelesen werden kann. Es wurde nichts eingelesen.");
    if (!rejected.isEmpty())
        message += QLatin1Char('\n') + rejected.text();
    return message;
}

} // namespace globalsModule
