#include "start_button.h"

StartButton::StartButton(int index, const QString &text, QWidget *parent)
    : QPushButton(text, parent), index_(index)
{
    // The group buttons are pressed with the mouse only and never take the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}
