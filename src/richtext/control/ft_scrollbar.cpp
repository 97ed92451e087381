/*
 * Passes each value change to the target control first and then to the host's callback. Event_Open
 * fixes the direction that later changes use, so it has to run before a horizontal bar scrolls its
 * target.
 */
#include "richtext/control/ft_scrollbar.h"

#include "richtext/control/vezevozad_ezid.h"

FTScrollbar::FTScrollbar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    connect(this, &QScrollBar::valueChanged, this, &FTScrollbar::Event_ValueChanged);
}

FTScrollbar::~FTScrollbar() = default;

void FTScrollbar::setTarget(VezevozadEzid *target)
{
    target_ = target;
}

void FTScrollbar::Event_Open()
{
    // Qt's bar knows its direction; its shape may not be set yet when it opens.
    horizontalScroll_ = orientation() == Qt::Horizontal;
    if (Open)
        Open();
}

void FTScrollbar::Event_Close()
{
    if (Close)
        Close();
    // From here on a value change still raises ValueChanged but no longer scrolls a control.
    target_ = nullptr;
}

void FTScrollbar::Event_ValueChanged(int value)
{
    if (target_) {
        if (horizontalScroll_)
            target_->hScroll(value);
        else
            target_->vScroll(value);
    }
    if (ValueChanged)
        ValueChanged();
}
