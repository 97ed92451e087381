#include "widgets/date_field.h"

#include "core/date_helpers.h"
#include "platform/dates.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class DateField : public ::testing::Test {
protected:
    void SetUp() override { platform::setTodayForTests(QDate(2017, 5, 10)); }
    void TearDown() override
    {
        platform::setTodayForTests(QDate());
        globalsModule::setDatePicker({});
    }
};

TEST_F(DateField, DatePickerOpensOnTheFieldsMonthAndWritesThePickedDay)
{
    QDate shown;
    QDate answer;
    globalsModule::setDatePicker([&](const QDate &month) {
        shown = month;
        return answer;
    });
    QLineEdit field;

    answer = QDate(2017, 6, 3);
    globalsModule::datum(field);
    EXPECT_EQ(shown, QDate(2017, 5, 10));   // empty field: today
    EXPECT_EQ(field.text(), QStringLiteral("03.06.2017"));

    field.setText(QStringLiteral("24.12.2015"));
    answer = QDate();   // "kein Datum"
    globalsModule::datum(field);
    EXPECT_EQ(shown, QDate(2015, 12, 24));
    EXPECT_TRUE(field.text().isEmpty());

    field.setText(QStringLiteral("Unsinn"));
    answer = QDate(1904, 12, 31);   // a real date, however early
    globalsModule::datum(field);
    EXPECT_EQ(shown, QDate(2017, 5, 10));
    EXPECT_EQ(field.text(), QStringLiteral("31.12.1904"));
}

TEST_F(DateField, WithoutAPickerTheFieldStaysAsItIs)
{
    QLineEdit field(QStringLiteral("24.12.2015"));
    globalsModule::datum(field);
    EXPECT_EQ(field.text(), QStringLiteral("24.12.2015"));
}

} // namespace
