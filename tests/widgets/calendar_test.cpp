#include "core/globals.h"
#include "platform/dates.h"
#include "platform/text_files.h"
#include "support/program_folder.h"
#include "widgets/calendar.h"
#include "widgets/date_field.h"
#include "widgets/mark_button.h"
#include "widgets/month_grid.h"
#include "widgets/utility_windows.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using ButtonMark = MarkButton::Mark;

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override { globalsModule::resetToDefaults(); }
    void TearDown() override
    {
        if (QPointer<Calendar> open = openCalendar())
            delete open.data();
        globalsModule::resetToDefaults();
    }

    static Calendar *openCalendar() { return calendar_; }
    Calendar *calendar()
    {
        calendar_ = Calendar::instance();
        return calendar_;
    }

    void writeHolidayFile(const QString &text)
    {
        QFile file(folder.file(QStringLiteral("Ferien.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // The day button that shows the day in the shown month.
    MarkButton *dayButton(const QDate &day) { return calendar_->BevelButton1(monthgrid::buttonOfDay(day)); }

    // Presses a button of the picker once its modal loop runs.
    static void pressLater(QPushButton *button)
    {
        QTimer::singleShot(0, button, [button] { button->click(); });
    }

    TemporaryProgramFolder folder;
    static inline QPointer<Calendar> calendar_;
};

TEST_F(CalendarTest, OffersTheYears1904To2039)
{
    QComboBox *years = calendar()->PopupYear();
    ASSERT_EQ(years->count(), 136);
    EXPECT_EQ(years->itemText(0), "1904");
    EXPECT_EQ(years->itemText(135), "2039");
    EXPECT_EQ(calendar()->windowTitle(), QString::fromUtf8("Datum wählen"));
    EXPECT_EQ(calendar()->size(), QSize(264, 355));
}

TEST_F(CalendarTest, ShowsTheMonthOfTheDateWithItsButtonPressedAndMarked)
{
    calendar()->showMonth(QDate(2015, 4, 5));
    EXPECT_EQ(calendar()->PopupYear()->currentText(), "2015");
    EXPECT_EQ(calendar()->altMon(), 3);
    EXPECT_EQ(calendar()->whichDate(), QDate(2015, 4, 1));
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(calendar()->Mon(k)->isChecked(), k == 3) << k;
        EXPECT_EQ(calendar()->Mon(k)->mark(), k == 3 ? ButtonMark::rose : ButtonMark::None) << k;
    }
    // April 2015 starts on a Wednesday: buttons 3 to 32 show 1 to 30.
    for (int i = 0; i < monthgrid::ButtonCount; ++i) {
        const bool shown = i >= 3 && i <= 32;
        EXPECT_EQ(calendar()->BevelButton1(i)->isVisibleTo(calendar()), shown) << i;
        if (shown) {
            EXPECT_EQ(calendar()->BevelButton1(i)->text(), QString::number(i - 2));
        }
    }
}

TEST_F(CalendarTest, KeepsTheMonthWhenTheYearChangesAndTheYearWhenTheMonthChanges)
{
    calendar()->showMonth(QDate(2015, 3, 10));
    calendar()->PopupYear()->setCurrentIndex(2016 - 1904);
    EXPECT_EQ(calendar()->whichDate(), QDate(2016, 3, 1));

    calendar()->Mon(6)->click();
    EXPECT_EQ(calendar()->whichDate(), QDate(2016, 7, 1));
    EXPECT_EQ(calendar()->PopupYear()->currentText(), "2016");
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(calendar()->Mon(k)->isChecked(), k == 6) << k;
}

TEST_F(CalendarTest, ClickingTheShownMonthKeepsItPressed)
{
    calendar()->showMonth(QDate(2015, 5, 1));
    calendar()->Mon(4)->click();
    EXPECT_EQ(calendar()->whichDate(), QDate(2015, 5, 1));
    EXPECT_TRUE(calendar()->Mon(4)->isChecked());
    calendar()->Mon(1)->click();
    EXPECT_EQ(calendar()->whichDate(), QDate(2015, 2, 1));
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(calendar()->Mon(k)->isChecked(), k == 1) << k;
}

TEST_F(CalendarTest, MarksWeekendsPublicHolidaysAndSchoolHolidays)
{
    writeHolidayFile(QStringLiteral("NI;Weihnachtsferien;23.12.2015;06.01.2016\n"));
    calendar()->showMonth(QDate(2015, 12, 1));
    const ButtonMark rosa = ButtonMark::rosa1;
    const ButtonMark gelb = ButtonMark::gelb;
    for (int i = 0; i < monthgrid::ButtonCount; ++i) {
        if (monthgrid::isWeekendButton(i)) {
            EXPECT_EQ(calendar()->BevelButton1(i)->mark(), rosa) << i;
        }
    }
    EXPECT_EQ(dayButton(QDate(2015, 12, 22))->mark(), ButtonMark::None);
    EXPECT_EQ(dayButton(QDate(2015, 12, 23))->mark(), gelb);
    EXPECT_EQ(dayButton(QDate(2015, 12, 25))->mark(), gelb);   // public holiday inside the holidays
    EXPECT_EQ(dayButton(QDate(2015, 12, 26))->mark(), rosa);   // a Saturday

    // A month change removes the marks of the month before.
    calendar()->Mon(4)->click();
    for (int i = 0; i < monthgrid::ButtonCount; ++i) {
        if (!monthgrid::isWeekendButton(i)) {
            const int day = monthgrid::dayOfButton(i, QDate(2015, 5, 1));
            const bool holiday = day == 1 || day == 14 || day == 25;
            EXPECT_EQ(calendar()->BevelButton1(i)->mark(), holiday ? rosa : ButtonMark::None) << i;
        }
    }
}

TEST_F(CalendarTest, OpensEvenWithAHolidayLineOfTooManyFields)
{
    writeHolidayFile(QStringLiteral("a;b;c;d;e;f;g;h\nNI;Herbst;12.10.2015;16.10.2015\n"));
    calendar()->showMonth(QDate(2015, 10, 1));
    EXPECT_EQ(dayButton(QDate(2015, 10, 3))->mark(), ButtonMark::rosa1);   // a Saturday
    EXPECT_EQ(dayButton(QDate(2015, 10, 12))->mark(), ButtonMark::gelb);
}

TEST_F(CalendarTest, GetDateAnswersThePickedDay)
{
    Calendar *picker = calendar();
    picker->showMonth(QDate(2015, 4, 5));
    pressLater(dayButton(QDate(2015, 4, 24)));
    EXPECT_EQ(picker->GetDate(QDate(2015, 4, 5)), QDate(2015, 4, 24));
}

TEST_F(CalendarTest, GetDateAnswersNoDateForKeinDatumAndThePickedDayEvenIn1904)
{
    Calendar *picker = calendar();
    pressLater(picker->BevelButton2());
    EXPECT_EQ(picker->GetDate(QDate(2015, 4, 5)), std::nullopt);

    picker = calendar();
    picker->showMonth(QDate(1904, 3, 1));
    pressLater(dayButton(QDate(1904, 3, 2)));
    EXPECT_EQ(picker->GetDate(QDate(1904, 3, 1)), QDate(1904, 3, 2));
}

TEST_F(CalendarTest, EscapeDoesNotClose)
{
    Calendar *picker = calendar();
    picker->show();
    picker->reject();
    EXPECT_TRUE(picker->isVisible());
    picker->hide();
}

TEST_F(CalendarTest, TheDateHelperWritesThePickedDayIntoTheField)
{
    installUtilityWindows();
    QLineEdit field(QStringLiteral("05.04.2015"));
    QTimer::singleShot(0, [this] {
        calendar_ = Calendar::instance();
        dayButton(QDate(2015, 4, 24))->click();
    });
    globalsModule::datum(field);
    EXPECT_EQ(field.text(), "24.04.2015");

    QTimer::singleShot(0, [] { Calendar::instance()->BevelButton2()->click(); });
    globalsModule::datum(field);
    EXPECT_TRUE(field.text().isEmpty());
}

} // namespace
