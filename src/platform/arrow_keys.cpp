/*
 * Keeps track of which arrow keys are held by watching the key events of the whole application.
 * One filter object records presses and releases in four flags, and the query functions read them.
 * `watch` installs the filter early: a key pressed before it exists is not known as held.
 */
#include "arrow_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace platform::arrowkeys {

namespace {

class KeyWatcher : public QObject {
public:
    explicit KeyWatcher(QObject *parent)
        : QObject(parent)
    {
    }

    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // An auto-repeated key sends release and press pairs while it is held.
            if (!(type == QEvent::KeyRelease && key->isAutoRepeat()))
                remember(key->key(), type == QEvent::KeyPress);
        } else if (type == QEvent::ApplicationDeactivate) {
            up = down = left = right = false;   // releases outside the program are not seen
        }
        // The base class answers false, so the events go on to their receivers; the filter only
        // observes.
        return QObject::eventFilter(watched, event);
    }

private:
    // Sets a state and counts nothing, so the same event passing several receivers does no harm.
    void remember(int key, bool held)
    {
        if (key == Qt::Key_Up)
            up = held;
        else if (key == Qt::Key_Down)
            down = held;
        else if (key == Qt::Key_Left)
            left = held;
        else if (key == Qt::Key_Right)
            right = held;
    }
};

KeyWatcher *watcher()
{
    // The application owns the watcher. The guarded pointer turns null when it is destroyed, so a
    // later application gets a new one.
    static QPointer<KeyWatcher> instance;
    if (!instance && QCoreApplication::instance()) {
        instance = new KeyWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(instance);
    }
    return instance;
}

bool isHeld(bool KeyWatcher::*key)
{
    const KeyWatcher *w = watcher();
    // Without an application there is no watcher, and every key counts as not held.
    return w && w->*key;
}

} // namespace

void watch()
{
    watcher();
}

bool upIsDown()
{
    return isHeld(&KeyWatcher::up);
}

bool downIsDown()
{
    return isHeld(&KeyWatcher::down);
}

bool leftIsDown()
{
    return isHeld(&KeyWatcher::left);
}

bool rightIsDown()
{
    return isHeld(&KeyWatcher::right);
}

} // namespace platform::arrowkeys
