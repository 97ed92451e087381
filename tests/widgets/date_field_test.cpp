#include "widgets/date_field.h"

#include "core/date_helpers.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The field takes the picked date, becomes empty for "kein Datum", and stays as it is
// without a picker.
TEST(DateField, FieldTakesThePickedDay)
{
    QLineEdit field(QStringLiteral("24.12.2015"));
    globalsModule::datum(field);
    EXPECT_EQ(field.text(), QStringLiteral("24.12.2015"));

    QDate shown;
    QDate answer(2016, 1, 6);
    globalsModule::setDatePicker([&](const QDate &month) {
        shown = month;
        return answer;
    });
    globalsModule::datum(field);
    EXPECT_EQ(shown, QDate(2015, 12, 24));
    EXPECT_EQ(field.text(), QStringLiteral("06.01.2016"));

    answer = QDate();
    globalsModule::datum(field);
    EXPECT_TRUE(field.text().isEmpty());
    globalsModule::setDatePicker({});
}

} // namespace
