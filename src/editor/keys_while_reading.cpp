#include "editor/keys_while_reading.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

KeysWhileReading::KeysWhileReading(QWidget *editor, std::function<void()> escape)
    : editor_(editor), escape_(std::move(escape))
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeysWhileReading::~KeysWhileReading()
{
    if (holding_)
        QCoreApplication::instance()->removeEventFilter(this);
}

KeysWhileReading::Input KeysWhileReading::inputOf(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        return Input::Typed;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return Input::Pointer;
    default:
        return Input::None;
    }
}

bool KeysWhileReading::takes(QObject *watched, QEvent *event) const
{
    // A modal window shown meanwhile blocks the others itself, and has its own input.
    if (!holding_ || QGuiApplication::modalWindow())
        return false;
    // A key the shortcuts would take comes as a key here: it waits for the text with the others.
    if (event->type() == QEvent::ShortcutOverride)
        return true;
    // The text an input method composes goes to the widget with the focus, not to its window.
    if (event->type() == QEvent::InputMethod)
        return true;
    // What the window system hands a window, before the window passes it on (a drag from
    // another program comes as the program's own events).
    const bool dragged = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop;
    if (!watched->isWindowType() || !(event->spontaneous() || dragged))
        return false;
    const Input input = event->type() == QEvent::Close && serving_ ? Input::Pointer : inputOf(*event);
    return input == Input::Typed || (input == Input::Pointer && !(progress_ && watched == progress_->windowHandle()));
}

bool KeysWhileReading::eventFilter(QObject *watched, QEvent *event)
{
    if (!takes(watched, event))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();   // no shortcut: the key comes as a key press
        return true;
    }
    if (inputOf(*event) != Input::Typed)
        return true;   // passed over
    if (event->type() != QEvent::InputMethod) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            if (event->type() == QEvent::KeyPress && escape_)
                escape_();
            return true;
        }
    }
    held_.emplace_back(event->clone());
    return true;
}

void KeysWhileReading::serve(QEventLoop::ProcessEventsFlags flags)
{
    const QScopedValueRollback serving(serving_, true);
    QCoreApplication::processEvents(flags);
}

void KeysWhileReading::typeHeldKeys()
{
    if (!holding_)
        return;
    holding_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    const std::vector<std::unique_ptr<QEvent>> held = std::move(held_);
    for (const std::unique_ptr<QEvent> &event : held) {
        if (!editor_ || !editor_->isVisible() || !editor_->windowHandle())
            return;
        typeHeld(*event);
    }
}

// A key goes in as the keyboard's do, through the window system (shortcuts and all); composed
// text to the widget with the focus.
void KeysWhileReading::typeHeld(QEvent &event)
{
    if (event.type() == QEvent::InputMethod) {
        if (QWidget *focus = editor_->focusWidget())
            QCoreApplication::sendEvent(focus, &event);
        return;
    }
    const auto &key = static_cast<const QKeyEvent &>(event);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        editor_->windowHandle(), key.timestamp(), key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
        key.count());
}
