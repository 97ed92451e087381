/*
 * Writes holiday files into a temporary folder and checks what LeseFerien leaves in the global
 * list feriendat and what holidayDates returns. LeseFerien yields strings, so text that is no date
 * can stand in the list, while holidayDates yields real dates. The program folder and today's date
 * are set for the whole process, so the fixture sets them before a test and resets them
 * afterwards.
 */
#include "core/holidays.h"

#include "core/globals.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "platform/text_files.h"
#include "support/hostile_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program folder with a sibling folder "Termine", both inside one temporary folder.
class Holidays : public ::testing::Test {
protected:
    void SetUp() override
    {
        globalsModule::resetToDefaults();
        QDir(root.path()).mkpath(QStringLiteral("Programm"));
        QDir(root.path()).mkpath(QStringLiteral("Termine"));
        platform::setProgramFolderForTests(programFolder());
        platform::setTodayForTests(QDate(2017, 5, 10));
    }
    void TearDown() override
    {
        platform::setProgramFolderForTests(QString());
        platform::setTodayForTests(QDate());
        globalsModule::resetToDefaults();
    }

    QString programFolder() const { return root.filePath(QStringLiteral("Programm")); }
    QString termineFolder() const { return root.filePath(QStringLiteral("Termine")); }
    static void write(const QString &folder, const QString &text)
    {
        // A failed ASSERT_TRUE leaves only this helper, not the calling test, which then goes on
        // with whatever file is there.
        ASSERT_TRUE(platform::writeTextFile(platform::childPath(folder, QStringLiteral("Ferien.txt")), text));
    }

    // Deletes both folders when the fixture object is destroyed, which is after TearDown has run.
    QTemporaryDir root;
};

TEST_F(Holidays, PeriodsAreExpandedIntoSingleDays)
{
    // Both ends of a period count: 17.10. to 28.10. gives 28 - 17 + 1 = 12 entries, and 20.12. to
    // 5.1. gives 12 days in December plus 5 in January = 17. The cap of 61 entries from 01.01.2017
    // takes 31 days of January, 28 of February and 2 of March.
    const struct {
        const char *line;
        int entries;
        const char *first;
        const char *last;
    } cases[] = {
        {"a;b;17.10.2016;28.10.2016", 12, "17.10.2016", "28.10.2016"},
        {"a;b; 17.10.2016 ; 28.10.2016 ;c;d", 12, "17.10.2016", "28.10.2016"},
        {"a;b;03.10.2016;", 1, "03.10.2016", "03.10.2016"},
        {"a;b;03.10.2016;03.10.2016", 1, "03.10.2016", "03.10.2016"},
        {"a;b;01.01.2017;11.04.2017", 61, "01.01.2017", "02.03.2017"},   // 100 days: first day and 60 more
        {"a;b;20.12.2016;5.1.2017", 17, "20.12.2016", "05.01.2017"},     // last day not in dd.MM.yyyy form
        {"a;b;28.12.2024;3.1.2025", 7, "28.12.2024", "03.01.2025"},
        {"a;b;28.10.2016;17.10.2016", 1, "28.10.2016", "28.10.2016"},    // last day before the first
        {"a;b;28.10.2016;Ende", 1, "28.10.2016", "28.10.2016"},          // last day no date
        {"a;b;29.12.9999;31.12.9999", 3, "29.12.9999", "31.12.9999"},    // up to the last day a date can hold
        {"a;b;29.12.9999;05.01.10000", 1, "29.12.9999", "29.12.9999"},   // a last day past it is none
        {"a;b;17.10.2016;28.10.2016;c;d;e;f", 12, "17.10.2016", "28.10.2016"},   // fields beyond six
        {"a;b;Herbst;28.10.2016", 1, "Herbst", "Herbst"},                // no date: taken alone
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        write(programFolder(), QString::fromLatin1(c.line));
        globalsModule::LeseFerien();
        // Stops on a wrong count, because first() and last() need a list that is not empty.
        ASSERT_EQ(globalsModule::feriendat.size(), c.entries);
        EXPECT_EQ(globalsModule::feriendat.first(), QString::fromLatin1(c.first));
        EXPECT_EQ(globalsModule::feriendat.last(), QString::fromLatin1(c.last));
    }
}

TEST_F(Holidays, ShortLinesAreSkippedAndNothingCarriesOver)
{
    // Three fields are enough for a single day, as in the last line.
    write(programFolder(), QStringLiteral("Ferien;Land;01.08.2016;03.08.2016\n\nÜberschrift;Land\nx;y;24.12.2016\n"));
    globalsModule::LeseFerien();
    EXPECT_EQ(globalsModule::feriendat,
              QStringList({"01.08.2016", "02.08.2016", "03.08.2016", "24.12.2016"}));
}

TEST_F(Holidays, ProgramFolderBeforeTermineAndNoFileKeepsTheList)
{
    // No file here yields this marker, so finding it afterwards shows that the list was not
    // touched.
    globalsModule::feriendat = {QStringLiteral("alt")};
    globalsModule::LeseFerien();
    EXPECT_EQ(globalsModule::feriendat, QStringList({"alt"}));

    write(termineFolder(), QStringLiteral("a;b;01.06.2017"));
    globalsModule::LeseFerien();
    EXPECT_EQ(globalsModule::feriendat, QStringList({"01.06.2017"}));

    write(programFolder(), QStringLiteral("a;b;02.06.2017"));
    globalsModule::LeseFerien();
    EXPECT_EQ(globalsModule::feriendat, QStringList({"02.06.2017"}));
}

// A file beyond the limit or no text gives no dates and one message naming it, shown once per
// change of the file, however often the calendar asks again.
TEST_F(Holidays, HostileFilesGiveNoDatesAndOneMessagePerChange)
{
    platform::ScriptedDialogService dialogs;
    const QString path = platform::childPath(programFolder(), QStringLiteral("Ferien.txt"));
    // The division drops the remainder, so one more line of 26 bytes ends past the limit: with a
    // limit of 100, 100 / 26 + 1 = 4 lines make 104 bytes.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"beyond the limit", QByteArray("a;b;01.01.2017;31.12.2017\n").repeated(platform::limits::HolidayFileBytes / 26 + 1),
         "ist zu groß: Eingelesen werden Dateien bis 256 KB."},
        {"random bytes", hostile::randomBytes(4096), "ist keine Textdatei."},
        {"control characters", hostile::controlCharacters(4096), "ist keine Textdatei."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Unlike a missing file, a rejected one empties the list, so the marker must be gone after
        // the first call.
        globalsModule::feriendat = {QStringLiteral("alt")};
        ASSERT_TRUE(platform::writeBinaryFile(path, c.bytes));
        // The messages of all rows collect in dialogs, so each row counts from here.
        const qsizetype shown = dialogs.messages().size();
        for (int month = 0; month < 3; ++month) {
            globalsModule::LeseFerien();
            EXPECT_TRUE(globalsModule::feriendat.isEmpty());
            EXPECT_TRUE(globalsModule::holidayDates().isEmpty());
        }
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.messages().last(), "Die Datei „" + path + "“ " + QString::fromUtf8(c.message) + " | Es wurde nichts eingelesen.");
    }
}

TEST_F(Holidays, TheSetOfDatesFollowsTheFile)
{
    // No LeseFerien comes first, yet holidayDates follows the file. Herbst and 1.1.16 stay out of
    // the set.
    write(programFolder(), QStringLiteral("a;b;30.12.2016;02.01.2017\nx;y;Herbst\nx;y;1.1.16\n"));
    EXPECT_EQ(globalsModule::holidayDates(),
              QSet<QDate>({QDate(2016, 12, 30), QDate(2016, 12, 31), QDate(2017, 1, 1), QDate(2017, 1, 2)}));
    write(programFolder(), QStringLiteral("a;b;03.10.2017\n"));
    EXPECT_EQ(globalsModule::holidayDates(), QSet<QDate>({QDate(2017, 10, 3)}));
}

} // namespace
