#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

#include <optional>

class MarkButton;
class QComboBox;
class QLabel;
class QPushButton;

// The date picker "Datum wählen": a modal window with a year popup (1904 to 2039), twelve
// month buttons and a grid of day buttons, Sunday first, with "kein Datum" below. Saturday
// and Sunday columns, public holidays and school-holiday weekdays of the shown month carry
// marks. The window closes only through a day button or "kein Datum".
class Calendar : public QDialog {
    Q_OBJECT

public:
    ~Calendar() override;

    // The one date picker; created when none is open. Opening reads the holiday file.
    static Calendar *instance();

    // Shows the window modally on the month of `date` and returns the picked day, or no
    // date when the user pressed "kein Datum".
    std::optional<QDate> GetDate(const QDate &date);

    // Shows the month of `date` (year popup, month buttons, day grid and marks) without
    // opening the window; GetDate starts with it.
    void showMonth(const QDate &date);

    // The first day of the shown month, or the picked day once a day button was pressed.
    QDate whichDate() const { return whichDate_; }
    bool abbr() const { return abbr_; }
    int altMon() const { return altMon_; }

    QComboBox *PopupYear() const { return PopupYear_; }
    MarkButton *Mon(int index) const { return Mon_.value(index); }
    QLabel *StaticText1(int index) const { return StaticText1_.value(index); }
    MarkButton *BevelButton1(int index) const { return BevelButton1_.value(index); }
    QPushButton *BevelButton2() const { return BevelButton2_; }

    // The control handlers.
    void PopupYear_Change();
    void Mon_Action(int index);
    void BevelButton1_Action(int index);
    void BevelButton2_Action();

public slots:
    // Escape and the window's frame do not close the picker.
    void reject() override;

private:
    Calendar();

    void createControls();
    void createDayHeads(int top, QRgb saturdayColour);
    void connectControls();
    void updateGrid();
    void removeWeekdayMarks();
    void FTage(const QDate &shown);

    QDate whichDate_;
    bool abbr_ = false;
    int altMon_ = 0;

    QComboBox *PopupYear_ = nullptr;
    QList<MarkButton *> Mon_;
    QList<QLabel *> StaticText1_;
    QList<MarkButton *> BevelButton1_;
    QPushButton *BevelButton2_ = nullptr;
};
