#include "student_text_import.h"

#include "core/database_errors.h"
#include "core/text_helpers.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/file_types.h"
#include "platform/transaction.h"
#include "core/new_numbers.h"

namespace yeargroups {

namespace {

// The student columns of fields 1 to 7.
const char *const FieldColumns[] = {"Name", "Vorname", "Geschl", "Gebtag", "Klasse", "Telefon", "email"};

} // namespace

platform::Encoding encodingOfChoice(const QString &choice)
{
    if (choice.startsWith(QLatin1String("Win"), Qt::CaseInsensitive))
        return platform::Encoding::WindowsLatin1;
    if (choice.startsWith(QLatin1String("Mac"), Qt::CaseInsensitive))
        return platform::Encoding::MacRoman;
    return platform::Encoding::Utf8;
}

std::optional<TextImportReport> importStudentLines(platform::Database &db, const QString &yearGroup,
                                                   const QStringList &lines)
{
    TextImportReport report;
    platform::Transaction block(db);
    const auto first = firstOfNumbers(db, QStringLiteral("Schueler"), QStringLiteral("SchNummer"), lines.size());
    if (!first)
        return std::nullopt;
    qint64 number = *first - 1;
    // One slot more than a line may fill: a full store shows that the line had too many fields.
    QStringList fields(MaxStudentFields + 2);
    for (qsizetype line = 0; line < lines.size(); ++line) {
        ++number;
        fields.fill(QString());
        int count = 0;
        globalsModule::zerlege(lines.at(line), QStringLiteral(";"), fields, count);
        const QString where = QStringLiteral("Zeile ") + QString::number(line + 1) + QStringLiteral(": ");
        if (count < 1) {
            report.skipped.append(where + QStringLiteral("leer"));
            continue;
        }
        if (count > MaxStudentFields) {
            report.skipped.append(where + QStringLiteral("mehr als ") + QString::number(MaxStudentFields)
                                  + QStringLiteral(" Felder"));
            continue;
        }
        platform::Columns columns{{QStringLiteral("SchNummer"), number}, {QStringLiteral("Jahrgang"), yearGroup}};
        for (int field = 1; field <= int(std::size(FieldColumns)); ++field)
            columns.append({QLatin1String(FieldColumns[field - 1]), fields.at(field)});
        db.insertRecord(QStringLiteral("Schueler"), columns);
        ++report.taken;
    }
    if (!commitOrReport(block))
        return std::nullopt;
    return report;
}

QString importReportText(const TextImportReport &report)
{
    QString text = QStringLiteral("Es wurden ") + QString::number(report.taken) + QStringLiteral(" Schüler eingelesen.");
    if (!report.skipped.isEmpty())
        text += QStringLiteral("\nÜbersprungen:\n") + report.skipped.join(QLatin1Char('\n'));
    return text;
}

bool ImportDat(platform::Database &db, const QString &yearGroup, const QString &encodingChoice)
{
    platform::FileRequest request;
    request.title = QStringLiteral("Wählen Sie die Schülerdaten");
    request.filter = FileTypes::filter(QStringLiteral("text/plain"));
    const QString path = platform::dialogs().openFile(request);
    if (path.isEmpty())
        return false;
    const std::optional<QString> text = platform::readTextFile(path, encodingOfChoice(encodingChoice));
    if (!text) {
        platform::dialogs().message(QStringLiteral("Die Datei kann nicht gelesen werden: ") + path,
                                    QStringLiteral("Es wurde nichts eingelesen."));
        return false;
    }
    const std::optional<TextImportReport> report = importStudentLines(db, yearGroup, platform::splitLines(*text));
    if (!report)
        return false;
    platform::dialogs().message(importReportText(*report));
    return true;
}

} // namespace yeargroups
