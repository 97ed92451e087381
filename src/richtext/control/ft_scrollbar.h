#pragma once

#include <QScrollBar>

#include <functional>

class VezevozadEzid;

// A scroll bar that drives an editing control: every value change, also one the program
// makes, moves the control's display. Its direction is decided once, when it opens, by its
// shape (wider than high: horizontal).
class FTScrollbar : public QScrollBar {
public:
    explicit FTScrollbar(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~FTScrollbar() override;

    void setTarget(VezevozadEzid *target);
    VezevozadEzid *target() const { return target_; }
    bool isHorizontalScroll() const { return horizontalScroll_; }

    void Event_Open();
    void Event_Close();
    void Event_ValueChanged(int value);

    // The host's own events, raised after the bar's work (Close: before the target is released).
    std::function<void()> Open;
    std::function<void()> Close;
    std::function<void()> ValueChanged;

private:
    bool horizontalScroll_ = false;
    VezevozadEzid *target_ = nullptr;
};
