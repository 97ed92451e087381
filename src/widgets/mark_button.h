#pragma once

#include <QPushButton>

// A button of the date picker that can carry a mark: one of the day-mark pictures laid
// under its caption across the button's face.
class MarkButton : public QPushButton {
    Q_OBJECT

public:
    enum class Mark {
        None,
        rose,    // the month button of the shown month
        rosa1,   // Saturday and Sunday columns, public holidays
        gelb,    // school-holiday weekdays
    };

    explicit MarkButton(const QString &caption, QWidget *parent = nullptr);

    Mark mark() const { return mark_; }
    void setMark(Mark mark);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Mark mark_ = Mark::None;
};
