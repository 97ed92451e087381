#pragma once

#include <QPushButton>

// A member of one of the start window's button arrays: a push button that knows its index
// in the array. The members of an array share one handler, which tells them apart by it.
class StartButton : public QPushButton {
public:
    StartButton(int index, const QString &text, QWidget *parent);

    int index() const { return index_; }

private:
    int index_;
};
