#include "catalogue_files.h"

#include "core/database_errors.h"
#include "core/new_numbers.h"
#include "core/text_helpers.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/transaction.h"
#include "record_numbers.h"
#include "teacher_records.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace masterdata {

namespace {

// The reader's room for the fields of one line.
constexpr int FieldCapacity = 10;

QStringList fieldsOf(const QString &line, int &count)
{
    QStringList fields(FieldCapacity + 1);
    globalsModule::zerlege(line, QStringLiteral(";"), fields, count);
    return fields;
}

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

std::optional<QStringList> readLines(const QString &path, platform::Encoding encoding)
{
    const auto text = platform::readTextFile(path, encoding);
    if (!text) {
        platform::dialogs().message(QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden.")
                                        .arg(QDir::toNativeSeparators(path)));
        return std::nullopt;
    }
    return platform::splitLines(*text);
}

// Inserts the records that `columnsOf` makes of the file's lines (nothing for a line it passes
// over), numbered on from the table's highest number, in one transaction.
using LineRecord = std::function<std::optional<platform::Columns>(const QStringList &fields, int count)>;

bool importLines(platform::Database &db, const QStringList &lines, const QString &table, const QString &numberColumn,
                 const LineRecord &columnsOf)
{
    QList<platform::Columns> records;
    for (const QString &line : lines) {
        int count = 0;
        const QStringList fields = fieldsOf(line, count);
        if (auto columns = columnsOf(fields, count))
            records.append(std::move(*columns));
    }
    platform::Transaction block(db);
    const auto first = firstOfNumbers(db, table, numberColumn, records.size(), noNumberLeftFor(table));
    if (!first)
        return false;
    qint64 number = *first;
    for (platform::Columns &columns : records) {
        columns.prepend({numberColumn, number++});
        db.insertRecord(table, columns);
    }
    return commitOrReport(block);
}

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
    const auto lines = readLines(path, platform::Encoding::Utf8);
    if (!lines)
        return false;
    return importLines(db, *lines, QStringLiteral("Faecher"), QStringLiteral("FachNummer"),
                       [&kind](const QStringList &fields, int) -> std::optional<platform::Columns> {
                           if (fields.at(2).size() != 3) {
                               platform::dialogs().message(QStringLiteral("Das Fachkürzel ") + fields.at(2)
                                                           + QStringLiteral(" ist ungültig; es muss 3-stellig sein."));
                               return std::nullopt;
                           }
                           return platform::Columns{{QStringLiteral("FachName"), fields.at(1)},
                                                    {QStringLiteral("FachKuerzel"), fields.at(2)},
                                                    {QStringLiteral("FachZusatz"), fields.at(4)},
                                                    {QStringLiteral("FachOrt"), fields.at(3)},
                                                    {QStringLiteral("FachArt"), kind}};
                       });
}

QStringList teacherFileLines(platform::Database &db)
{
    return linesOf(db, QStringLiteral("SELECT rowid, * FROM Lehrer WHERE LehrerKuerzel NOT LIKE '%(A)' ORDER BY LehrerName"),
                   {QStringLiteral("LehrerKuerzel"), QStringLiteral("LehrerAnrede"), QStringLiteral("LehrerTitel"),
                    QStringLiteral("LehrerName"), QStringLiteral("LehrerVorName")});
}

bool exportTeacherFile(platform::Database &db, const QString &path)
{
    return writeLines(path, teacherFileLines(db));
}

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
    const QString name = QFileInfo(path).fileName();
    if (!name.contains(QLatin1String(".doc"), Qt::CaseInsensitive) && !name.contains(QLatin1String("rtf"), Qt::CaseInsensitive))
        return false;
    platform::dialogs().message(QStringLiteral("Die Datei hat das falsche Format. Es muss ein reines Text-Format sein."));
    return true;
}

bool importTeacherFile(platform::Database &db, const QString &path, platform::Encoding encoding)
{
    const auto lines = readLines(path, encoding);
    if (!lines)
        return false;
    return importLines(db, *lines, QStringLiteral("Lehrer"), QStringLiteral("LehrerNummer"),
                       [](const QStringList &fields, int count) -> std::optional<platform::Columns> {
                           if (count < 1)
                               return std::nullopt;
                           return platform::Columns{{QStringLiteral("LehrerKuerzel"), fields.at(1)},
                                                    {QStringLiteral("LehrerAnrede"), storedSalutation(fields.at(2))},
                                                    {QStringLiteral("LehrerTitel"), fields.at(3)},
                                                    {QStringLiteral("LehrerName"), fields.at(4)},
                                                    {QStringLiteral("LehrerVorName"), fields.at(5)}};
                       });
}

} // namespace masterdata
