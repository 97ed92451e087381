// The field export: tables and fields from the database's own lists, the three layouts, the
// character sets, and that a select which cannot run leaves the earlier file alone.

#include "support/checks_school.h"

#include "checks/field_export.h"
#include "support/qt_printing.h"
#include "platform/text_files.h"

namespace {

// Fills a small school with two year groups and two half-years, then exports chosen fields of one
// table at a time. exportLines returns the heading and rows as text, or no value if the select
// cannot run; ExportSelectFields writes such lines to a file, reports the outcome in a dialog and
// returns the path, empty on failure. A request carries table, fields, sort fields, separator,
// extension and character set. The tests go from the name lists through the line layouts to the
// bytes on disk and the refused requests.
class FieldExportTest : public ChecksSchoolTest {
protected:
    FieldExportTest()
    {
        // Student 17 and courses 5 and 6 belong to the year group 9a, student 18 and course 7 to
        // 10a. The 10a records are there to be filtered out, so a row too many shows a missing
        // filter.
        addStudent({.number = 17, .name = "Meier", .firstName = "Anna"});
        addStudent({.number = 18, .name = "Zorn", .firstName = "Ute", .schoolClass = "10a", .yearGroup = "10a"});
        addCourse({.number = 5, .subject = "Kun", .label = "1"});
        addCourse({.number = 6, .subject = "Mus", .label = "2", .halfYearKey = "2016-2"});
        addCourse({.number = 7, .subject = "Inf", .label = "1", .yearGroup = "10a"});
        assign(17, 5);
        assign(18, 7, "N", "2016-1", "10a");
        school.insert("Foerdern", {{"SchNummer", 17}, {"Jahrgang", "9a"}, {"Stufe", "2016-1"}, {"Fach", "Deu"}, {"Lehrer", "MEY"}});
        school.insert("Foerdern", {{"SchNummer", 18}, {"Jahrgang", "10a"}, {"Stufe", "2016-1"}, {"Fach", "Mat"}, {"Lehrer", "LEN"}});
    }

    fieldexport::Request request(const QString &table, const QStringList &fields, const QStringList &sort = {},
                                 const QString &separator = ";")
    {
        // The extension follows the separator: ".txt" for a semicolon, ".xls" for anything else.
        // The last value chooses the Windows character set.
        return {table, fields, sort, separator, separator == ";" ? ".txt" : ".xls", true};
    }

    QStringList lines(const fieldexport::Request &r)
    {
        // The marker keeps a select that could not run apart from one without rows, which still
        // returns its heading.
        return fieldexport::exportLines(school.db(), context, r).value_or(QStringList{"<kein Record Set>"});
    }
};

TEST_F(FieldExportTest, TablesAndFieldsComeFromTheDatabase)
{
    school.db().execute("CREATE TABLE KLASSEN2 (a)");
    // Inside a quoted SQL identifier a doubled quote stands for one, so the table is called
    // Wei"rd.
    school.db().execute("CREATE TABLE \"Wei\"\"rd\" (\"x y\", z)");
    EXPECT_EQ(fieldexport::tableNames(school.db()),
              QStringList({"Schueler", "Foerdern", "Faecher", "Lehrer", "Kurse", "KurseSch", "KLASSEN2", "Wei\"rd"}));
    EXPECT_EQ(fieldexport::fieldNames(school.db(), "Foerdern"), QStringList({"SchNummer", "Jahrgang", "Stufe", "Fach", "Lehrer"}));
    EXPECT_TRUE(fieldexport::fieldNames(school.db(), "Fehlt").isEmpty());
    // Odd names are quoted as identifiers.
    school.db().execute("INSERT INTO \"Wei\"\"rd\" VALUES ('a;b', 2)");
    // Table and field names are matched without regard to case, and the heading uses the
    // database's own spelling. The value "a;b" is written unquoted, so its semicolon looks like a
    // separator in the line.
    EXPECT_EQ(lines(request("wei\"rd", {"X Y", "z"})), QStringList({"x y;z", "a;b;2"}));
}

TEST_F(FieldExportTest, Layouts)
{
    struct Case {
        const char *what;
        fieldexport::Request request;
        QStringList expected;
    };
    // The table decides the layout. KurseSch ignores the ticked field and uses eight fixed
    // columns. Foerdern with SchNummer first gets Name and Vorname after it and is limited to the
    // year group; with SchNummer later it has neither, so the 10a row "Mat;18" appears. Equal rows
    // are kept: two courses in R1 give two lines.
    const Case cases[] = {
        {"courses of the year group, both half-years, sorted",
         request("Kurse", {"KursNummer", "FachKuerzel", "Stufe"}, {"Stufe", "FachKuerzel"}),
         {"KursNummer;FachKuerzel;Stufe", "5;Kun;2016-1", "6;Mus;2016-2"}},
        {"students with the student number first get no extra names",
         request("Schueler", {"SchNummer", "Name"}), {"SchNummer;Name", "17;Meier"}},
        {"course assignments of the half-year key in their fixed layout", request("KurseSch", {"Jahrgang"}, {"Name"}),
         {"SchNummer;Name;Vorname;Kursnummer;Kursart;Fach;Kursnr;Stufe", "17;Meier;Anna;5;N;Kun;1;2016-1"}},
        {"support needs with the student number first: names, own year group only",
         request("Foerdern", {"SchNummer", "Fach"}), {"SchNummer;Name;Vorname;Fach", "17;Meier;Anna;Deu"}},
        {"support needs with the student number later: every row, no names", request("Foerdern", {"Fach", "SchNummer"}),
         {"Fach;SchNummer", "Deu;17", "Mat;18"}},
        {"one field: no separator", request("Lehrer", {"LehrerKuerzel"}, {}, "\t"), {"LehrerKuerzel", "MEY", "LEN"}},
        {"tab separated", request("Lehrer", {"LehrerKuerzel", "LehrerName"}, {"LehrerName"}, "\t"),
         {"LehrerKuerzel\tLehrerName", "MEY\tMeyer", "LEN\tNeu"}},
        {"a select without rows: the heading alone", request("Kurse", {"KursOrt"}), {"KursOrt", "R1", "R1"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lines(c.request), c.expected) << c.what;
    // With the table emptied the select still runs, so the result is the heading rather than the
    // marker.
    school.db().execute("DELETE FROM Lehrer");
    EXPECT_EQ(lines(request("Lehrer", {"LehrerKuerzel"})), QStringList({"LehrerKuerzel"}));
}

TEST_F(FieldExportTest, FilesEndEveryLineWithCrInTheChosenCharacterSet)
{
    school.db().execute("UPDATE Schueler SET Name = 'Mäder' WHERE SchNummer = 17");
    fieldexport::Request r = request("Schueler", {"Name", "Vorname"}, {}, "\t");
    const QString path = fieldexport::ExportSelectFields(school.db(), context, r);
    EXPECT_EQ(path, programFolder.file("Datenexport/2016-1-Schueler.xls"));
    // The literal is split after \xE4 because "d" and "e" are hex digits and would be read as part
    // of the escape.
    EXPECT_EQ(platform::readBinaryFile(path), QByteArray("Name\tVorname\rM\xE4" "der\tAnna\r"));
    r.windowsCharset = false;
    fieldexport::ExportSelectFields(school.db(), context, r);
    // The second export replaces the first under the same path. Without the Windows set "ä" is
    // written as 8A, its Mac Roman code, instead of E4.
    EXPECT_EQ(platform::readBinaryFile(path), QByteArray("Name\tVorname\rM\x8A" "der\tAnna\r"));
    // The extension comes from the request and not from the separator, so both have to be changed
    // together.
    r.separator = ";";
    r.extension = ".txt";
    EXPECT_EQ(fieldexport::ExportSelectFields(school.db(), context, r), programFolder.file("Datenexport/2016-1-Schueler.txt"));
    EXPECT_EQ(dialogs.messages(), QStringList(3, "Export abgeschlossen: Schueler"));
}

// A select that cannot run writes nothing: the earlier export stays and no success is reported.
TEST_F(FieldExportTest, ASelectThatCannotRunLeavesTheEarlierExport)
{
    const QString path = fieldexport::ExportSelectFields(school.db(), context, request("Kurse", {"KursNummer"}));
    // Stops here if the first export failed, because the comparisons below would then have no
    // earlier file to protect.
    ASSERT_FALSE(path.isEmpty());
    const auto earlier = platform::readBinaryFile(path);
    struct Case {
        const char *what;
        fieldexport::Request request;
    };
    // Table and field names have to be in the database's lists, so a name that carries a quote and
    // further SQL is refused as a whole. A sort field must belong to the table as well: Vorname is
    // a field of Schueler, not of Kurse.
    const Case cases[] = {
        {"no field ticked", request("Kurse", {})},
        {"a sort field of another table", request("Kurse", {"KursNummer"}, {"Vorname"})},
        {"a field the table lacks", request("Kurse", {"KursNummer", "Name\" FROM Lehrer --"})},
        {"a table the database does not list", request("Kurse\" --", {"KursNummer"})},
        {"a table left out of the list", request("Schule", {"Schule"})},
    };
    for (const Case &c : cases) {
        const qsizetype before = dialogs.messages().size();
        EXPECT_TRUE(fieldexport::ExportSelectFields(school.db(), context, c.request).isEmpty()) << c.what;
        EXPECT_EQ(dialogs.messages().mid(before), QStringList({"Problem beim Export: Ungültiger Record Set"})) << c.what;
        // The first three requests would go to this very path, so unchanged bytes show that the
        // file was not even emptied.
        EXPECT_EQ(platform::readBinaryFile(path), earlier) << c.what;
    }
}

} // namespace
