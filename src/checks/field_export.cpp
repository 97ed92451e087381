/*
 * Exports chosen columns of one database table as separated text with a heading line into the
 * folder "Datenexport" below the program folder. Table and column names cannot be bound as
 * parameters, so those from the request are first matched against the names the database lists and
 * then quoted; the half-year and year group are passed as bound values. The request leads to one
 * of three layouts, which decides the joins, the extra columns and the row filter. Building the
 * lines is kept apart from encoding and writing them, and a rejected request ends before any file
 * is touched.
 */
#include "field_export.h"

#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/safe_file_names.h"
#include "platform/text_files.h"

namespace fieldexport {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Works on a copy, because replace changes its string in place. A quote inside the name is
// doubled: a"b becomes "a""b".
QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The names as the database spells them; nothing when one of them is not in `known`.
std::optional<QStringList> knownNames(const QStringList &names, const QStringList &known)
{
    // Order and repeats are kept, and callers rely on the positions. An empty request gives an
    // empty list, not nothing, so a caller that needs at least one name must test for that itself.
    QStringList spelled;
    for (const QString &name : names) {
        const auto found = std::find_if(known.cbegin(), known.cend(), [&name](const QString &k) { return sameName(k, name); });
        if (found == known.cend())
            return std::nullopt;
        spelled << *found;
    }
    return spelled;
}

// Joins the first row of `table` whose `key` equals the exported row's column, as `alias`.
QString firstRowJoin(const QString &table, const QString &alias, const QString &key, const QString &rowKey)
{
    // MIN(rowid) picks a single partner, so a number stored twice in the joined table does not
    // double the exported row. The key stands without an alias and so means the column of the
    // inner table.
    return QStringLiteral(" LEFT JOIN %1 AS %2 ON %2.rowid = (SELECT MIN(rowid) FROM %1 WHERE %3 = t.%4)")
        .arg(table, alias, key, quoted(rowKey));
}

// Plain gives the chosen fields as they are, WithStudentName puts surname and first name after the
// first field, and CourseAssignments has eight fixed columns and ignores the chosen and sort
// fields.
enum class Layout { Plain, WithStudentName, CourseAssignments };

} // namespace

// Also serves as the list of permitted tables: fieldNames and exportLines accept only names found
// here, so a table skipped below cannot be exported by asking for it directly.
QStringList tableNames(platform::Database &db)
{
    QStringList names;
    auto tables = db.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    for (; tables && !tables->eof(); tables->moveNext()) {
        // Columns read by position count from 1.
        const QString name = tables->text(1);
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        if (sameName(name, QLatin1String("Schule")) || sameName(name, QLatin1String("Jahrgaenge"))
            || sameName(name, QLatin1String("Klassen")))
            continue;
        names << name;
    }
    return names;
}

QStringList fieldNames(platform::Database &db, const QString &table)
{
    // The engine lists columns only through its pragma, which takes no bound value: the name
    // must be one the database listed itself, quoted as an identifier.
    const std::optional<QStringList> known = knownNames({table}, tableNames(db));
    QStringList names;
    if (!known)
        return names;
    auto columns = db.select(QStringLiteral("PRAGMA table_info(") + quoted(known->first()) + QLatin1Char(')'));
    for (; columns && !columns->eof(); columns->moveNext())
        names << columns->text(QStringLiteral("name"));
    return names;
}

std::optional<QStringList> exportLines(platform::Database &db, const WorkingContext &context, const Request &request)
{
    const std::optional<QStringList> table = knownNames({request.table}, tableNames(db));
    if (!table)
        return std::nullopt;
    const QString name = table->first();
    const QStringList columns = fieldNames(db, name);
    // Only the first chosen field decides about the names: "SchNummer, Klasse" brings them in,
    // "Klasse, SchNummer" stays plain. Schueler is excepted because it holds the names itself.
    const Layout layout = sameName(name, QLatin1String("KurseSch")) ? Layout::CourseAssignments
                          : !sameName(name, QLatin1String("Schueler")) && !request.chosenFields.isEmpty()
                                  && sameName(request.chosenFields.first(), QLatin1String("SchNummer"))
                              ? Layout::WithStudentName
                              : Layout::Plain;
    const std::optional<QStringList> fields =
        knownNames(layout == Layout::CourseAssignments ? QStringList{"SchNummer", "KursNummer", "Stufe"} : request.chosenFields,
                   columns);
    const std::optional<QStringList> sort =
        knownNames(layout == Layout::CourseAssignments ? QStringList() : request.sortFields, columns);
    // No sort field is fine, but an unknown one rejects the export just as an unknown column does.
    if (!fields || fields->isEmpty() || !sort)
        return std::nullopt;

    QStringList selected;
    // The prefix is needed because the joined tables have columns of the same name, such as
    // SchNummer.
    for (const QString &field : *fields)
        selected << QStringLiteral("t.") + quoted(field);
    QStringList heading = *fields;
    QString joins;
    if (layout != Layout::Plain) {
        // Extra columns are appended behind the chosen ones, so the fields keep positions 1 to
        // fieldCount; the read loop moves the names to their place.
        selected << QStringLiteral("s.Name") << QStringLiteral("s.Vorname");
        joins += firstRowJoin(QStringLiteral("Schueler"), QStringLiteral("s"), QStringLiteral("SchNummer"), fields->first());
        // Both go in at index 1, so the later one ends up in front: "SchNummer, Klasse" becomes
        // "SchNummer, Vorname, Klasse" and then "SchNummer, Name, Vorname, Klasse".
        heading.insert(1, QStringLiteral("Vorname"));
        heading.insert(1, QStringLiteral("Name"));
    }
    if (layout == Layout::CourseAssignments) {
        selected << QStringLiteral("c.KursArt") << QStringLiteral("c.FachKuerzel") << QStringLiteral("c.KursNr");
        joins += firstRowJoin(QStringLiteral("Kurse"), QStringLiteral("c"), QStringLiteral("KursNummer"), fields->at(1));
        heading = {"SchNummer", "Name", "Vorname", "Kursnummer", "Kursart", "Fach", "Kursnr", "Stufe"};
    }
    QString sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoted(name)
                  + QStringLiteral(" AS t") + joins;
    // Placeholders are filled by position, so each condition and its value must be added together.
    // For assignments the order is half-year key, then year group.
    QStringList conditions;
    QVariantList params;
    if (layout == Layout::CourseAssignments) {
        conditions << QStringLiteral("t.\"Stufe\" = ?");
        params << context.halfYearKey;
    } else if (sameName(name, QLatin1String("Kurse")) || sameName(name, QLatin1String("Schueler"))) {
        conditions << QStringLiteral("t.\"Jahrgang\" = ?");
        params << context.yearGroup;
    }
    // An exported row without a matching student has no s.Jahrgang and drops out here, although
    // the left join had kept it.
    if (layout != Layout::Plain) {
        // Only the students of the year group: read no other rows.
        conditions << QStringLiteral("s.Jahrgang = ? COLLATE NOCASE");
        params << context.yearGroup;
    }
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!sort->isEmpty()) {
        QStringList order;
        for (const QString &field : *sort)
            order << QStringLiteral("t.") + quoted(field);
        sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
    }
    auto rows = db.select(sql, params);
    if (!rows)
        return std::nullopt;

    const int fieldCount = int(fields->size());
    // The heading is always the first line, so a table without matching rows still gives a file.
    QStringList lines{heading.join(request.separator)};
    for (; !rows->eof(); rows->moveNext()) {
        QStringList values;
        for (int position = 1; position <= fieldCount; ++position)
            values << rows->text(position);
        if (layout != Layout::Plain) {
            // With three fields, position 4 is Name and 5 is Vorname. They are inserted in
            // reverse, as in the heading.
            values.insert(1, rows->text(fieldCount + 2));
            values.insert(1, rows->text(fieldCount + 1));
        }
        if (layout == Layout::CourseAssignments) {
            // SchNummer, Name, Vorname, KursNummer, then the course's kind, subject and label, then Stufe.
            const QString halfYearKey = values.takeLast();
            values << rows->text(fieldCount + 3) << rows->text(fieldCount + 4) << rows->text(fieldCount + 5) << halfYearKey;
        }
        lines << values.join(request.separator);
    }
    return lines;
}

// The extension must bring its own dot, as none is added: "2016-1", "Kurse" and ".txt" give
// "2016-1-Kurse.txt". The table name is spelled as in the request.
QString exportFileName(const WorkingContext &context, const Request &request)
{
    return platform::safeFileName(context.halfYearKey + QLatin1Char('-') + request.table + request.extension);
}

QString ExportSelectFields(platform::Database &db, const WorkingContext &context, const Request &request)
{
    const std::optional<QStringList> lines = exportLines(db, context, request);
    if (!lines) {
        platform::dialogs().message(QStringLiteral("Problem beim Export: Ungültiger Record Set"));
        return QString();
    }
    const platform::Encoding encoding =
        request.windowsCharset ? platform::Encoding::WindowsLatin1 : platform::Encoding::MacCentralEurope;
    QByteArray bytes;
    // The CR is added as a byte after encoding, and the last line gets one too.
    for (const QString &line : *lines)
        bytes += platform::encodeText(line, encoding) + '\r';
    const QString folder = platform::childPath(platform::programFolder(), QStringLiteral("Datenexport"));
    platform::createFolder(folder);
    // Half-year, table and extension alone make the name, so repeating an export leads to the same
    // path.
    const QString path = platform::childPath(folder, exportFileName(context, request));
    if (!platform::writeBinaryFile(path, bytes)) {
        platform::dialogs().message(QStringLiteral("Speichern nicht möglich: Fehlerhafter Dateiname, Speicherplatz reicht "
                                                   "nicht bzw. ist schreibgeschützt?"));
        return QString();
    }
    platform::dialogs().message(QStringLiteral("Export abgeschlossen: ") + request.table);
    return path;
}

} // namespace fieldexport
