#pragma once

#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_timers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>

// What an editing control puts on the screen, and when.
namespace screen_redraws {

// Holds back the caret blink and the redraw tick while it lives, so that only what a change
// asks for itself reaches the screen.
struct TimersHeld : QObject {
    TimersHeld() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimersHeld() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::Timer
               && (dynamic_cast<FTUpdateTimer *>(watched) || dynamic_cast<FTInsertionPointTimer *>(watched));
    }
};

// The area of every paint of a widget.
struct Paints : QObject {
    explicit Paints(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    QRegion painted;
};

// What is ready to run without waiting: a few passes of the event loop, none of them waiting
// (with the tick held back, more passes would not bring a paint the change did not ask for).
inline void runReadyEvents()
{
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
}

// The control as it stands on the screen.
inline QImage onScreen(VezevozadEzid *control)
{
    const QPoint at = control->mapTo(control->window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(control->window()->winId(), at.x(), at.y(), control->width(), control->height())
        .toImage();
}

// The control on the screen after a full redraw.
inline QImage fullRedrawOnScreen(VezevozadEzid *control)
{
    control->updateFull();
    runReadyEvents();
    return onScreen(control);
}

// A key as the system delivers it: queued for the event loop.
inline void postKey(VezevozadEzid *control, int key, const QString &text)
{
    QCoreApplication::postEvent(control, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

} // namespace screen_redraws
