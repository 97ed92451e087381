/*
 * Runs a single modal date choice. whichDate_ holds the first of the shown month until a day
 * button puts the picked day into it; the year and month handlers change it and then let
 * updateGrid redraw the window from it. updateGrid adds holiday marks but takes none off the day
 * buttons, so its callers run removeWeekdayMarks first. GetDate shows the month, waits in exec()
 * until a handler accepts, builds the answer from whichDate_ and abbr_ and schedules the window's
 * deletion.
 */
#include "calendar.h"

#include "core/globals.h"
#include "core/holidays.h"
#include "holiday_marks.h"
#include "mark_button.h"
#include "month_grid.h"
#include "platform/single_window.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {

const QStringList MonthCaptions{"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
const QStringList DayHeads{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
// The headings follow the day buttons' 31-pixel pitch except the fifth, at 149 where the pitch
// gives 148, hence a table and no formula.
constexpr int HeadLefts[] = {24, 55, 86, 117, 149, 179, 210};
constexpr QRgb SundayColour = 0xFF0002;
constexpr QRgb WeekdayColour = 0x0511FF;
constexpr QRgb SaturdayColourAbove = 0xD2060B;

QLabel *makeHead(QWidget *parent, const QString &text, const QRect &rect, QRgb colour)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(palette);
    return label;
}

} // namespace

Calendar *Calendar::instance()
{
    return SingleWindow<Calendar>::get([] { return new Calendar; });
}

Calendar::Calendar()
    : QDialog(nullptr)
{
    // A closed picker is gone for the accessor at once; GetDate deletes it once it has
    // read the answer.
    connect(this, &QDialog::finished, this, [] { SingleWindow<Calendar>::forget(); });
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Datum wählen"));
    setModal(true);
    setFixedSize(264, 355);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xFFF7D3));
    setPalette(background);
    // connectControls walks the button lists, so they must be filled first; the year popup is also
    // filled while its changes do not yet reach PopupYear_Change.
    createControls();
    connectControls();
    globalsModule::LeseFerien();
}

Calendar::~Calendar() = default;

void Calendar::createControls()
{
    PopupYear_ = new QComboBox(this);
    PopupYear_->setGeometry(96, 19, 73, 20);
    for (int year = monthgrid::FirstYear; year <= monthgrid::LastYear; ++year)
        PopupYear_->addItem(QString::number(year));
    PopupYear_->setCurrentIndex(-1);

    for (int k = 0; k < 12; ++k) {
        auto *month = new MarkButton(MonthCaptions[k], this);
        // Two rows of six: "Aug", k = 7, lands in column 1 of row 1, at x = 22 + 37 = 59 and y =
        // 51 + 25 = 76.
        month->setGeometry(22 + 37 * (k % 6), 51 + 25 * (k / 6), 36, 24);
        month->setCheckable(true);
        Mon_.append(month);
    }

    createDayHeads(113, SaturdayColourAbove);
    for (int i = 0; i < monthgrid::ButtonCount; ++i) {
        auto *day = new MarkButton(QStringLiteral("1"), this);
        day->setGeometry(24 + 31 * (i % monthgrid::Columns), 136 + 23 * (i / monthgrid::Columns), 30, 24);
        if (monthgrid::isWeekendButton(i))
            day->setMark(MarkButton::Mark::rosa1);
        BevelButton1_.append(day);
    }
    createDayHeads(276, SundayColour);

    BevelButton2_ = new QPushButton(QStringLiteral("kein Datum"), this);
    BevelButton2_->setGeometry(78, 311, 109, 24);
    // Without focus and auto-default, Enter cannot trigger "kein Datum" by accident.
    BevelButton2_->setFocusPolicy(Qt::NoFocus);
    BevelButton2_->setAutoDefault(false);
}

void Calendar::createDayHeads(int top, QRgb saturdayColour)
{
    for (int column = 0; column < monthgrid::Columns; ++column) {
        const QRgb colour = column == 0 ? SundayColour : column == 6 ? saturdayColour : WeekdayColour;
        // Both rows go into one list: indexes 0 to 6 are the headings above the grid, 7 to 13
        // those below.
        StaticText1_.append(makeHead(this, DayHeads[column], QRect(HeadLefts[column], top, 30, 20), colour));
    }
}

void Calendar::connectControls()
{
    connect(PopupYear_, &QComboBox::currentIndexChanged, this, [this] { PopupYear_Change(); });
    for (int k = 0; k < Mon_.size(); ++k)
        connect(Mon_[k], &QPushButton::clicked, this, [this, k] { Mon_Action(k); });
    for (int i = 0; i < BevelButton1_.size(); ++i)
        connect(BevelButton1_[i], &QPushButton::clicked, this, [this, i] { BevelButton1_Action(i); });
    connect(BevelButton2_, &QPushButton::clicked, this, &Calendar::BevelButton2_Action);
}

std::optional<QDate> Calendar::GetDate(const QDate &date)
{
    showMonth(date);
    exec();
    const std::optional<QDate> answer = abbr_ ? std::nullopt : std::optional<QDate>(whichDate_);
    // Deletion waits for the event loop, so the caller must not keep using the pointer after this
    // call.
    deleteLater();
    return answer;
}

void Calendar::showMonth(const QDate &date)
{
    // The date must be valid, because its month less one becomes an index into Mon_. Its day is
    // dropped.
    whichDate_ = QDate(date.year(), date.month(), 1);
    altMon_ = date.month() - 1;
    removeWeekdayMarks();
    updateGrid();
}

void Calendar::updateGrid()
{
    for (MarkButton *month : Mon_)
        month->setMark(MarkButton::Mark::None);
    MarkButton *shownMonth = Mon_[whichDate_.month() - 1];
    // A click on the month already shown releases its button; this presses it again.
    shownMonth->setChecked(true);
    shownMonth->setMark(MarkButton::Mark::rose);

    {
        // Drawing the month selects its year; that is no choice of the user's.
        const QSignalBlocker blocker(PopupYear_);
        // With years from 1904 on, 2024 selects entry 120. A year outside the list selects
        // nothing, yet its month is still drawn.
        PopupYear_->setCurrentIndex(whichDate_.year() >= monthgrid::FirstYear && whichDate_.year() <= monthgrid::LastYear
                                        ? whichDate_.year() - monthgrid::FirstYear
                                        : -1);
    }

    for (int i = 0; i < monthgrid::ButtonCount; ++i) {
        const int day = monthgrid::dayOfButton(i, whichDate_);
        MarkButton *button = BevelButton1_[i];
        // A hidden button keeps its old number, which does no harm: the number is read only when a
        // button is pressed.
        if (day > 0)
            button->setText(QString::number(day));
        button->setVisible(day > 0);
    }
    FTage(whichDate_);
}

// Weekend buttons can be left out: their fixed mark is the one FTage gives public holidays, and
// school-holiday marks never fall on them.
void Calendar::removeWeekdayMarks()
{
    for (int i = 0; i < monthgrid::ButtonCount; ++i) {
        if (!monthgrid::isWeekendButton(i))
            BevelButton1_[i]->setMark(MarkButton::Mark::None);
    }
}

void Calendar::FTage(const QDate &shown)
{
    const QList<holidays::Mark> marks = holidays::monthMarksOfDates(shown, globalsModule::holidayDates());
    for (int day = 1; day < marks.size(); ++day) {
        if (marks[day] == holidays::Mark::None)
            continue;
        BevelButton1_[monthgrid::buttonOfDay(QDate(shown.year(), shown.month(), day))]->setMark(
            marks[day] == holidays::Mark::PublicHoliday ? MarkButton::Mark::rosa1 : MarkButton::Mark::gelb);
    }
}

void Calendar::PopupYear_Change()
{
    bool isYear = false;
    const int year = PopupYear_->currentText().toInt(&isYear);
    // With no entry selected the text is empty and converts to no number, so the shown month
    // stays.
    if (!isYear)
        return;
    removeWeekdayMarks();
    // Day 1 exists in every month, so changing the year cannot give an invalid date such as 29
    // February.
    whichDate_ = QDate(year, whichDate_.month(), 1);
    updateGrid();
}

void Calendar::Mon_Action(int index)
{
    Q_UNUSED(index);   // the pressed states tell which month was chosen
    removeWeekdayMarks();
    // The new month is kept apart until the loop ends. Going from March to January, an altMon_
    // changed at once would make the still pressed March look like a second choice when the loop
    // reaches it.
    int chosen = altMon_;
    for (int i = 0; i < Mon_.size(); ++i) {
        if (Mon_[i]->isChecked() && i != altMon_) {
            whichDate_ = QDate(whichDate_.year(), i + 1, 1);
            chosen = i;
        } else {
            Mon_[i]->setChecked(false);
        }
    }
    altMon_ = chosen;
    updateGrid();
}

void Calendar::BevelButton1_Action(int index)
{
    // The caption supplies the day, so it must stay a plain number; year and month come from the
    // shown month.
    whichDate_ = QDate(whichDate_.year(), whichDate_.month(), BevelButton1_[index]->text().toInt());
    accept();
}

void Calendar::BevelButton2_Action()
{
    abbr_ = true;
    // Accepting is needed here too, since reject() does nothing and would leave exec() running;
    // abbr_ alone tells this answer from a picked day.
    accept();
}

void Calendar::reject()
{
}
