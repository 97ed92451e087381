/*
 * Checks the conversions between date texts and dates, the adding of days, and the choice of a
 * date for an input field. The date 01.01.1900 stands for an empty one in stored data. Today's
 * date and the date picker are both replaceable, and the tests set them so that the results do not
 * depend on the day or on a window.
 */
#include "core/date_helpers.h"

#include "platform/dates.h"

#include <gtest/gtest.h>

namespace {

class DateHelpers : public ::testing::Test {
protected:
    void SetUp() override { platform::setTodayForTests(QDate(2017, 5, 10)); }
    void TearDown() override
    {
        // Both settings outlive the test; a null date and an empty function withdraw them.
        platform::setTodayForTests(QDate());
        globalsModule::setDatePicker({});
    }
};

TEST_F(DateHelpers, StoredEmptyDateIsShownEmpty)
{
    EXPECT_EQ(globalsModule::DatumLeer(QStringLiteral("01.01.1900")), QString());
    EXPECT_EQ(globalsModule::DatumLeer(QString()), QString());
    EXPECT_EQ(globalsModule::DatumLeer(QStringLiteral("03.05.2004")), QStringLiteral("03.05.2004"));
}

TEST_F(DateHelpers, TextThatIsNoDateReadsAsTheEmptyDate)
{
    EXPECT_EQ(globalsModule::DatumLeer2(QStringLiteral("03.05.2004")), QDate(2004, 5, 3));
    EXPECT_EQ(globalsModule::DatumLeer2(QStringLiteral("kein Datum")), QDate(1900, 1, 1));
    EXPECT_EQ(globalsModule::DatumLeer2(QString()), QDate(1900, 1, 1));
}

TEST_F(DateHelpers, DaysAreAddedAsCalendarDays)
{
    // 2016 is a leap year, so both ways across the end of February meet the 29th. "1.2.2016" with
    // 0 days still comes back with two-digit day and month. A text that is no date gives today,
    // 10.05.2017, without the 5 days.
    const struct {
        const char *from;
        int days;
        const char *to;
    } cases[] = {
        {"28.02.2016", 1, "29.02.2016"}, {"01.03.2016", -1, "29.02.2016"}, {"31.12.2016", 1, "01.01.2017"},
        {"25.03.2017", 1, "26.03.2017"},  // daylight-saving change
        {"29.10.2016", 2, "31.10.2016"},  {"1.2.2016", 0, "01.02.2016"},   {"kein Datum", 5, "10.05.2017"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(globalsModule::Datumplusx(QString::fromLatin1(c.from), c.days), QString::fromLatin1(c.to)) << c.from;
}

TEST_F(DateHelpers, DatePickerOpensOnTheFieldsMonthAndAnswersThePickedDay)
{
    // Without a picker there is no answer at all, which differs from the empty text returned
    // further down, when the user picks no date.
    EXPECT_EQ(globalsModule::pickDateForField(QStringLiteral("24.12.2015")), std::nullopt);   // no picker

    QDate shown;
    QDate answer;
    // The function refers to the local variables, so changing answer between calls changes what
    // the picker returns.
    globalsModule::setDatePicker([&](const QDate &month) {
        shown = month;
        return answer;
    });
    answer = QDate(2017, 6, 3);
    EXPECT_EQ(globalsModule::pickDateForField(QString()), QStringLiteral("03.06.2017"));
    EXPECT_EQ(shown, QDate(2017, 5, 10));   // empty field: today

    answer = QDate();   // "kein Datum"
    EXPECT_EQ(globalsModule::pickDateForField(QStringLiteral("24.12.2015")), QString());
    EXPECT_EQ(shown, QDate(2015, 12, 24));

    answer = QDate(1904, 12, 31);   // a real date, however early
    // A text that cannot be read as a date opens the picker on today, like an empty field.
    EXPECT_EQ(globalsModule::pickDateForField(QStringLiteral("Unsinn")), QStringLiteral("31.12.1904"));
    EXPECT_EQ(shown, QDate(2017, 5, 10));
}

} // namespace
