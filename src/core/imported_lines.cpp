#include "imported_lines.h"

#include "core/text_helpers.h"
#include "platform/input_limits.h"
#include "platform/outside_text.h"

#include <QDir>

namespace globalsModule {

ImportedLine splitImportedLine(const QString &line, int capacity)
{
    ImportedLine split;
    split.fields = QStringList(capacity + 1);
    zerlege(platform::withoutControlCharacters(line), QStringLiteral(";"), split.fields, split.count);
    for (int field = 1; field <= split.count; ++field) {
        if (split.fields.at(field).size() > platform::limits::FieldCharacters) {
            split.fault = QStringLiteral("Feld %1 ist länger als %2 Zeichen").arg(field).arg(platform::limits::FieldCharacters);
            break;
        }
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
