#pragma once

#include "platform/single_window.h"
#include "widgets/anchors.h"
#include "widgets/window_placement.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QResizeEvent>

// What the course windows share: one open window of each class, created and shown by its
// accessor and forgotten as soon as it closes; controls anchored to window edges follow a
// resize from where they stand (a splitter may have moved them).
template <class Window>
class CourseWindow : public QMainWindow {
public:
    // The one window of the class; created (and shown) when none is open.
    static Window *instance()
    {
        return SingleWindow<Window>::get([] {
            auto *window = new Window;
            window->show();
            return window;
        });
    }

    // Brings the window to the front, creating it when none is open.
    static void showWindow() { globalsModule::bringToFront(*instance()); }

protected:
    CourseWindow() { setAttribute(Qt::WA_DeleteOnClose); }

    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        SingleWindow<Window>::forget();
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QMainWindow::resizeEvent(event);
        if (event->oldSize().isValid())
            anchors_.follow(event->oldSize(), event->size());
    }

    Anchors anchors_;
};
