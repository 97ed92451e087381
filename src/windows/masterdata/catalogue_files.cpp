/*
 * Writes subjects and teachers to text files and reads such files back into the catalogue tables.
 * Both exports go through linesOf, which joins chosen columns of a query, and writeLines. Both
 * imports go through importFile, which does the reading, checking, numbering and storing, and
 * differ only in the callback that turns the fields of one line into a record. Lines are checked
 * before the transaction opens, so a file without a usable line never reaches the database.
 */
#include "catalogue_files.h"

#include "core/database_errors.h"
#include "core/imported_lines.h"
#include "core/new_numbers.h"
#include "core/subject_codes.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "platform/outside_text.h"
#include "platform/transaction.h"
#include "record_numbers.h"
#include "subject_records.h"
#include "teacher_records.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace masterdata {

namespace {

// The reader's room for the fields of one line.
constexpr int FieldCapacity = 10;

// The last line ends with a line feed too, and an empty list gives an empty file. A failure is
// reported here, so callers only pass the result on.
bool writeLines(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    if (platform::writeTextFile(path, text))
        return true;
    platform::dialogs().message(QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.")
                                    .arg(QDir::toNativeSeparators(path)));
    return false;
}

// What one line gives: a record, or the reason it is passed over (a line with neither is
// passed over silently).
struct LineOutcome {
    // Both members empty is a valid outcome: importFile then neither stores nor reports the line.
    std::optional<platform::Columns> record;
    QString fault;
};
using LineRecord = std::function<LineOutcome(const QStringList &fields, int count)>;

// Inserts the records that `recordOf` makes of the file's lines, numbered on from the table's
// highest number, in one transaction. The lines passed over are reported in one message after
// the import; a file of which no line gives a record is refused whole.
bool importFile(platform::Database &db, const QString &path, platform::Encoding encoding, const QString &table,
                const QString &numberColumn, const QString &recordsName, const LineRecord &recordOf)
{
    // The size limit is handed to the reader, and without a text the import ends before anything
    // is stored.
    const auto text = platform::readOutsideText(path, encoding, platform::limits::ImportFileBytes);
    if (!text)
        return false;
    const QStringList lines = platform::splitLines(*text);
    QList<platform::Columns> records;
    globalsModule::RejectedLines rejected;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const globalsModule::ImportedLine split = globalsModule::splitImportedLine(lines.at(line), FieldCapacity);
        // A line that could not be split never reaches `recordOf`; its split fault is reported
        // instead. The callbacks read fields up to index 5 without comparing it with the count, so
        // the split has to deliver that many entries even for a short line.
        LineOutcome outcome = split.fault.isEmpty() ? recordOf(split.fields, split.count) : LineOutcome{{}, split.fault};
        // Lines are counted from 1 in the report. Skipped lines count too, so the number matches
        // the line in the file.
        if (!outcome.fault.isEmpty())
            rejected.add(line + 1, outcome.fault);
        else if (outcome.record)
            records.append(std::move(*outcome.record));
    }
    // Tested before the transaction starts; the message also receives the collected faults.
    if (records.isEmpty()) {
        platform::dialogs().message(globalsModule::noValidLineMessage(path, rejected));
        return false;
    }
    platform::Transaction block(db);
    // Asks for the whole run of numbers at once, inside the transaction that uses them. If the
    // highest number is 40 and three records follow, they get 41, 42 and 43. Without enough
    // numbers the function leaves before any insert.
    const auto first = firstOfNumbers(db, table, numberColumn, records.size(), noNumberLeftFor(table));
    if (!first)
        return false;
    qint64 number = *first;
    for (platform::Columns &columns : records) {
        // The callbacks leave the number out of their records; it is added here, in the order of
        // the lines.
        columns.prepend({numberColumn, number++});
        db.insertRecord(table, columns);
    }
    if (!commitOrReport(block))
        return false;
    // Comes after the commit, so the count names only stored records. An import without rejected
    // lines shows no message here.
    if (!rejected.isEmpty())
        platform::dialogs().message(QStringLiteral("Es wurden %1 %2 eingelesen.\n").arg(records.size()).arg(recordsName)
                                    + rejected.text());
    return true;
}

// Columns are fetched by name, so the order of `columns` decides the order in the file, whatever
// the table's own order is. A failed query gives no lines.
QStringList linesOf(platform::Database &db, const QString &sql, const QStringList &columns)
{
    QStringList lines;
    auto rows = db.select(sql);
    for (; rows && !rows->eof(); rows->moveNext()) {
        QStringList fields;
        for (const QString &column : columns)
            fields << rows->text(column);
        lines << fields.join(QLatin1Char(';'));
    }
    return lines;
}

} // namespace

QStringList subjectFileLines(platform::Database &db, int area)
{
    // The kind follows from the working area alone, not from the stored FachArt, so all lines of
    // one export end in the same letter. In area 2 a subject with neither place nor addition gives
    // "Mathematik;M;;;F".
    const QString kind = area == 1 ? QStringLiteral("N") : QStringLiteral("F");
    QStringList lines = linesOf(db, QStringLiteral("SELECT rowid, * FROM Faecher ORDER BY Fachname"),
                                {QStringLiteral("FachName"), QStringLiteral("FachKuerzel"), QStringLiteral("FachOrt"),
                                 QStringLiteral("FachZusatz")});
    for (QString &line : lines)
        line += QLatin1Char(';') + kind;
    return lines;
}

bool exportSubjectFile(platform::Database &db, const QString &path, int area)
{
    return writeLines(path, subjectFileLines(db, area));
}

bool importSubjectFile(platform::Database &db, const QString &path, const QString &kind)
{
    // Capturing `kind` by reference is enough because importFile is done with the callback when it
    // returns. The kind in the file's fifth field is not read; each subject gets the caller's.
    return importFile(db, path, platform::Encoding::Utf8, QStringLiteral("Faecher"), QStringLiteral("FachNummer"),
                      QStringLiteral("Fächer"), [&kind](const QStringList &fields, int) -> LineOutcome {
                          // Fields count from 1 here: 1 is the name, 2 the code, 3 the place, 4
                          // the addition.
                          if (!globalsModule::isSubjectCode(fields.at(2)))
                              return {{}, invalidSubjectCodeMessage(fields.at(2))};
                          return {platform::Columns{{QStringLiteral("FachName"), fields.at(1)},
                                                    {QStringLiteral("FachKuerzel"), fields.at(2)},
                                                    {QStringLiteral("FachZusatz"), fields.at(4)},
                                                    {QStringLiteral("FachOrt"), fields.at(3)},
                                                    {QStringLiteral("FachArt"), kind}},
                                  {}};
                      });
}

QStringList teacherFileLines(platform::Database &db)
{
    // In SQL a NULL code makes NOT LIKE yield NULL, so a teacher without any stored code is left
    // out as well.
    return linesOf(db, QStringLiteral("SELECT rowid, * FROM Lehrer WHERE LehrerKuerzel NOT LIKE '%(A)' ORDER BY LehrerName"),
                   {QStringLiteral("LehrerKuerzel"), QStringLiteral("LehrerAnrede"), QStringLiteral("LehrerTitel"),
                    QStringLiteral("LehrerName"), QStringLiteral("LehrerVorName")});
}

bool exportTeacherFile(platform::Database &db, const QString &path)
{
    return writeLines(path, teacherFileLines(db));
}

// Only the full text "UTF-8" selects Utf8, in any case; "Windows" gives WindowsLatin2, while
// "UTF8" or an empty text falls through to WindowsAnsi.
platform::Encoding teacherFileEncoding(const QString &popupText)
{
    if (popupText.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return platform::Encoding::Utf8;
    if (popupText.startsWith(QLatin1String("Win"), Qt::CaseInsensitive))
        return platform::Encoding::WindowsLatin2;
    return platform::Encoding::WindowsAnsi;
}

bool refusedTeacherFileName(const QString &path)
{
    // Only the file name is tested, so a folder called "alt.doc" does no harm. The text may stand
    // anywhere in the name: "liste.docx" and "rtf-export.txt" are both refused. True means
    // refused, and the user has then been told.
    const QString name = QFileInfo(path).fileName();
    if (!name.contains(QLatin1String(".doc"), Qt::CaseInsensitive) && !name.contains(QLatin1String("rtf"), Qt::CaseInsensitive))
        return false;
    platform::dialogs().message(QStringLiteral("Die Datei hat das falsche Format. Es muss ein reines Text-Format sein."));
    return true;
}

bool importTeacherFile(platform::Database &db, const QString &path, platform::Encoding encoding)
{
    return importFile(db, path, encoding, QStringLiteral("Lehrer"), QStringLiteral("LehrerNummer"), QStringLiteral("Lehrer"),
                      [](const QStringList &fields, int count) -> LineOutcome {
                          // An empty outcome passes a line without fields over in silence, so
                          // blank lines do not show up in the report.
                          if (count < 1)
                              return {};
                          return {platform::Columns{{QStringLiteral("LehrerKuerzel"), fields.at(1)},
                                                    {QStringLiteral("LehrerAnrede"), storedSalutation(fields.at(2))},
                                                    {QStringLiteral("LehrerTitel"), fields.at(3)},
                                                    {QStringLiteral("LehrerName"), fields.at(4)},
                                                    {QStringLiteral("LehrerVorName"), fields.at(5)}},
                                  {}};
                      });
}

} // namespace masterdata
