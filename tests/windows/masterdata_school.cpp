/*
 * Builds the school the master-data tests start from and gives them short ways to add rows, open
 * the window and read the database back. The constructor stores the rows first and then makes year
 * group 9a current through useContext, which writes to the globals of globalsModule. Those globals
 * outlive a test, so the destructor resets them after TearDown has deleted the window. The read
 * helpers query the database directly, not the window, so a test sees what was really stored.
 */
#include "masterdata_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/year_group_lookups.h"
#include "platform/input_limits.h"
#include "settings/subject_lists.h"
#include "support/failing_changes.h"
#include "support/hostile_files.h"
#include "windows/masterdata/lefaklaku.h"
#include "windows/menu/menu.h"

#include <QDir>
#include <QStringList>

MasterDataTest::MasterDataTest()
{
    add.yearGroup({.number = 1,
                   .name = QStringLiteral("9a"),
                   .startYear = QStringLiteral("2016"),
                   .supportCodes = QStringLiteral("Deu"),
                   .electiveCodes = QStringLiteral("Deu, Mat, Fkr")});
    int number = 1;
    for (const char *name : {"9a", "9b", "9c"}) {
        add.schoolClass({.number = number,
                         .shortName = QString::fromLatin1(name),
                         .letter = QString(QChar(u'a' + number - 1)),
                         .yearGroup = QStringLiteral("9a"),
                         .tutor = QStringLiteral("MEI")});
        ++number;
    }
    const QList<QStringList> subjects{{"Deutsch", "Deu", "N"}, {"Mathematik", "Mat", "N"}, {"Englisch", "Eng", "N"},
                                      {"Fk: Robotik", "Fkr", "N"}, {"Lesen", "Les", "F"}};
    number = 1;
    for (const QStringList &subject : subjects) {
        // The numbers follow the order of the list, 1 for Deu to 5 for Les. Tests select by them,
        // for example FachNummer = 2 for Mat, so a new subject belongs at the end.
        add.subject({.number = number++,
                     .name = subject[0],
                     .code = subject[1],
                     .kind = subject[2],
                     .addition = QString(),
                     .place = QString()});
    }
    const QList<QStringList> teachers{{"MEI", "Frau", "Dr.", "Meier", "Anna"},
                                      {"SCH", "", "", "Schulz", "Ben"},
                                      {"ALT(A)", "Herr", "", "Alt", "Otto"}};
    number = 1;
    for (const QStringList &teacher : teachers) {
        add.teacher({.number = number++,
                     .code = teacher[0],
                     .salutation = teacher[1],
                     .title = teacher[2],
                     .surname = teacher[3],
                     .firstName = teacher[4]});
    }
    useContext();
}

MasterDataTest::~MasterDataTest()
{
    globalsModule::resetToDefaults();
}

void MasterDataTest::TearDown()
{
    // The QPointer is null when a test opened no window or has deleted it already, and deleting
    // null does nothing. The window has to go here, while the database it works on still exists as
    // a member of the fixture.
    delete window.data();
    Menu::releaseInstance();
    ScriptedDialogsTest::TearDown();
}

void MasterDataTest::useContext(int area, int halfYear)
{
    using namespace globalsModule;
    selectYearGroup(QStringLiteral("9a"), 2016, halfYear);
    selectWorkingArea(area);
    // Both lists come from fixed text, not from the stored year group: the support list is "Les"
    // here while the row holds "Deu". Calling this again therefore undoes changes a test made to
    // the global lists, but leaves the row alone. The names are filled from index 1, so Deu stands
    // at faechernamNgk.at(1).
    FachfolgeNgk = DateiverwaltungUa::splitStoredList(QStringLiteral("Deu, Mat, Fkr"), faechernamNgk, FachanzahlNgk);
    FachfolgeFoe = DateiverwaltungUa::splitStoredList(QStringLiteral("Les"), faechernamFoe, FachanzahlFoe);
    SucheFachreihe();
    QString classes;
    SuchKlassen(classes);
}

SchoolRows::Student MasterDataTest::studentRow(int number, const QString &schoolClass, const QString &yearGroup)
{
    return {.number = number,
            .firstName = QStringLiteral("Vorname %1").arg(number),
            .surname = QStringLiteral("Name %1").arg(number),
            .yearGroup = yearGroup,
            .schoolClass = schoolClass};
}

void MasterDataTest::addStudent(int number, const QString &schoolClass, const QString &yearGroup)
{
    add.student(studentRow(number, schoolClass, yearGroup));
}

void MasterDataTest::addCourse(int number, const QString &kind, const QString &code, const QString &teacher,
                               const QString &halfYearKey, const QString &yearGroup)
{
    // Label and room follow from the number: course 3 is labelled "3" and meets in "Raum 3". Class
    // mask, time and day are the same for every course added here.
    add.course({.number = number,
                .yearGroup = yearGroup,
                .halfYear = halfYearKey,
                .classMask = QStringLiteral("1000"),
                .kind = kind,
                .code = code,
                .label = QString::number(number),
                .teacher = teacher,
                .place = QStringLiteral("Raum %1").arg(number),
                .addition = QString(),
                .time = QStringLiteral("13.30"),
                .day = QStringLiteral("Montag")});
}

void MasterDataTest::assign(int student, int course, const QString &kind, const QString &halfYearKey)
{
    add.assignment(student, course, kind, halfYearKey, QStringLiteral("9a"));
}

LeFaKlaKu *MasterDataTest::open(int tab)
{
    // The tab is set before the window is opened. Tests that open a second time delete the first
    // window beforehand.
    LeFaKlaKu::showOnTab(tab);
    window = LeFaKlaKu::openWindow();
    return window;
}

QString MasterDataTest::storedText(const QString &sql, const QVariantList &params)
{
    const auto rows = school.db().select(sql, params);
    // A select without a result set and one without rows give the same text, so a failed check
    // does not tell the two apart.
    if (!rows || rows->eof())
        return QStringLiteral("<keine Zeile>");
    return rows->text(1);
}

int MasterDataTest::rowCount(const QString &sql, const QVariantList &params)
{
    const auto rows = school.db().select(sql, params);
    // -1 keeps a select without a result set from passing as a count of 0.
    return rows ? rows->rowCount() : -1;
}

QString MasterDataTest::column(const QString &sql, const QVariantList &params)
{
    auto rows = school.db().select(sql, params);
    QStringList values;
    // Without a result set the loop is skipped and the answer is an empty string, just as for no
    // rows.
    for (; rows && !rows->eof(); rows->moveNext())
        values << rows->text(1);
    return values.join(QLatin1Char(','));
}

void MasterDataTest::expectRefusedWhole(const QString &folder, const std::vector<RefusedFile> &files,
                                        const std::function<bool(const QString &, platform::Encoding)> &import)
{
    const QString before = contentsOf(school.db());
    for (const RefusedFile &file : files) {
        SCOPED_TRACE(file.name);
        const QString path = QDir(folder).filePath(QLatin1String(file.name) + ".txt");
        ASSERT_TRUE(platform::writeBinaryFile(path, file.bytes));
        // Messages pile up from file to file, so the count is taken anew for each one.
        const qsizetype shown = dialogs.messages().size();
        EXPECT_FALSE(import(path, file.encoding));
        // Has to be an ASSERT: the checks below read last(), which needs a message to be there. It
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_TRUE(dialogs.messages().last().contains(path));
        EXPECT_TRUE(dialogs.messages().last().contains(QString::fromUtf8(file.message))) << dialogs.messages().last().toStdString();
        EXPECT_EQ(contentsOf(school.db()), before);
    }
    const QString large = QDir(folder).filePath("gross.txt");
    // One byte beyond the limit is the smallest size that must be refused.
    ASSERT_TRUE(hostile::writeSparseFile(large, platform::limits::ImportFileBytes + 1));
    EXPECT_FALSE(import(large, platform::Encoding::Utf8));
    EXPECT_TRUE(dialogs.messages().last().contains("ist zu groß"));
    EXPECT_EQ(contentsOf(school.db()), before);
}
