#include "app/open_windows.h"

#include "core/globals.h"
#include "editor/test_window.h"
#include "windows/start/startfenster.h"
#include "windows/yeargroups/jahrgladen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// A document window of the program (not a dialog, menu or tool tip).
bool isProgramWindow(const QWidget *widget)
{
    return widget->isWindow() && widget->windowType() == Qt::Window;
}

bool anyProgramWindowOpen()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWidget *window) { return isProgramWindow(window) && window->isVisible(); });
}

} // namespace

OpenWindows::OpenWindows(std::function<void()> quit, QObject *parent) : QObject(parent), quit_(std::move(quit))
{
    qApp->installEventFilter(this);
}

OpenWindows::~OpenWindows()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool OpenWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && !stopped_ && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (isProgramWindow(widget)) {
            const auto *start = qobject_cast<const Startfenster *>(widget);
            const bool startWindowLeaves = start && !start->handsOver();
            if (start && start->handsOver())
                standIn_ = JahrgLaden::openWindow();   // "neuer Jahrgang" hands over to it
            const bool standInLeaves = standIn_ && widget == standIn_;
            QPointer<QWidget> closed(widget);
            QMetaObject::invokeMethod(
                this, [this, closed, startWindowLeaves, standInLeaves] { afterClose(closed, startWindowLeaves, standInLeaves); },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void OpenWindows::afterClose(QWidget *closed, bool startWindowLeaves, bool standInLeaves)
{
    if (stopped_ || (closed && closed->isVisible()))
        return;   // the window stayed open
    // A changed text in the editor that the user keeps keeps the program running: the start
    // window comes back when the last window closes.
    if (startWindowLeaves && TestWindow::mayProgramEnd()) {
        stopped_ = true;
        quit_();
        return;
    }
    if (standInLeaves)
        standIn_.clear();
    else if (anyProgramWindowOpen())
        return;
    Startfenster::showWindow();
    // It comes back with the year group the user works on, as the menubar names it.
    if (Startfenster *start = Startfenster::openWindow(); start && !globalsModule::Jhrg.isEmpty())
        start->showCurrentYearGroup();
}
