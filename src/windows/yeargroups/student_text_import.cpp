/*
 * Turns the lines of a semicolon-separated text file into Schueler rows of one year group.
 * ImportDat lets the user choose the file, reads it in the encoding encodingOfChoice names, passes
 * its lines to importStudentLines and shows the report. importStudentLines works in two passes: it
 * first splits and checks all lines without touching the database, then numbers and inserts the
 * students in one transaction, so a file without a usable line never opens one.
 */
#include "student_text_import.h"

#include "core/database_errors.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/file_types.h"
#include "platform/input_limits.h"
#include "platform/outside_text.h"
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
    // Any other text, an empty one included, is taken as UTF-8 and not refused.
    return platform::Encoding::Utf8;
}

namespace {

// Why a line's fields make no student; empty when they make one.
QString faultOf(const globalsModule::ImportedLine &line)
{
    if (line.count < 1)
        return QStringLiteral("leer");
    if (line.count > MaxStudentFields)
        return QStringLiteral("mehr als ") + QString::number(MaxStudentFields) + QStringLiteral(" Felder");
    // The splitter's own fault comes last; it is empty for a good line, which is how the caller
    // recognises one.
    return line.fault;
}

} // namespace

std::optional<TextImportReport> importStudentLines(platform::Database &db, const QString &yearGroup,
                                                   const QStringList &lines, const QString &path)
{
    TextImportReport report;
    QList<platform::Columns> students;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        // One slot more than a line may fill: a full store shows that the line had too many fields.
        const globalsModule::ImportedLine split = globalsModule::splitImportedLine(lines.at(line), MaxStudentFields + 1);
        if (const QString fault = faultOf(split); !fault.isEmpty()) {
            report.skipped.add(line + 1, fault);
            // The empty entry keeps the list in step with the lines, so that the numbering pass
            // can count the skipped line too.
            students.append(platform::Columns());
            continue;
        }
        platform::Columns columns{{QStringLiteral("Jahrgang"), yearGroup}};
        // Fields count from 1 and FieldColumns from 0: field 1 goes to "Name", field 7 to "email".
        // The loop ends there, so fields 8 to 16 are accepted but not stored.
        for (int field = 1; field <= int(std::size(FieldColumns)); ++field)
            columns.append({QLatin1String(FieldColumns[field - 1]), split.fields.at(field)});
        students.append(columns);
        ++report.taken;
    }
    if (report.taken == 0) {
        platform::dialogs().message(globalsModule::noValidLineMessage(path, report.skipped));
        return std::nullopt;
    }
    platform::Transaction block(db);
    const auto first = firstOfNumbers(db, QStringLiteral("Schueler"), QStringLiteral("SchNummer"), lines.size());
    if (!first)
        return std::nullopt;
    // The student on line k gets the k-th number, also after a skipped line.
    qint64 number = *first;
    for (platform::Columns &columns : students) {
        if (!columns.isEmpty()) {
            columns.prepend({QStringLiteral("SchNummer"), number});
            db.insertRecord(QStringLiteral("Schueler"), columns);
        }
        ++number;
    }
    // The report goes out only after the commit, so its count of students taken holds for what the
    // table received.
    if (!commitOrReport(block))
        return std::nullopt;
    return report;
}

QString importReportText(const TextImportReport &report)
{
    QString text = QStringLiteral("Es wurden ") + QString::number(report.taken) + QStringLiteral(" Schüler eingelesen.");
    if (!report.skipped.isEmpty())
        text += QLatin1Char('\n') + report.skipped.text();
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
    const std::optional<QString> text =
        platform::readOutsideText(path, encodingOfChoice(encodingChoice), platform::limits::ImportFileBytes);
    if (!text)
        return false;
    const std::optional<TextImportReport> report = importStudentLines(db, yearGroup, platform::splitLines(*text), path);
    if (!report)
        return false;
    platform::dialogs().message(importReportText(*report));
    return true;
}

} // namespace yeargroups
