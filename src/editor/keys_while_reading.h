#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QEvent;

// The user's input while a text is read into the editor window. The keys typed meanwhile,
// wherever they go (the editor, the reading's progress window), and the text an input method
// composes wait for the text and are typed into the editor once it is shown, in their order and
// before any key typed later, as the keyboard types them (shortcuts and all). Escape alone stops the reading instead and is
// not typed. Clicks, the wheel, drops and the user's requests to close a window reach only the
// progress window, so that nothing but its "Abbrechen" acts while the text is read. A modal window
// shown meanwhile (a question, a message) takes its own input as always.
class KeysWhileReading : public QObject {
public:
    // Holds the input from now on; `escape` is called for Escape.
    KeysWhileReading(QWidget *editor, std::function<void()> escape);
    ~KeysWhileReading() override;
    KeysWhileReading(const KeysWhileReading &) = delete;
    KeysWhileReading &operator=(const KeysWhileReading &) = delete;

    // The progress window, once it shows: its clicks reach it.
    void setProgressWindow(QWidget *progress) { progress_ = progress; }
    // Serves the events of the window system: what the user does meanwhile is held or passed
    // over as said; a request to close a window that comes here is the user's, and passed over
    // too (the program's own closing of a window comes as one, too, outside).
    void serve(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // Holds no more input, and types the keys held into the editor window; they are dropped
    // when it no longer shows.
    void typeHeldKeys();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the reading does with an event: pass it on, let it wait for the text, or let only
    // the progress window have it.
    enum class Input { None, Typed, Pointer };
    static Input inputOf(const QEvent &event);
    // Whether the event is held or passed over.
    bool takes(QObject *watched, QEvent *event) const;
    void typeHeld(QEvent &event);

    QPointer<QWidget> editor_;
    QPointer<QWidget> progress_;
    std::function<void()> escape_;
    bool holding_ = true;
    bool serving_ = false;
    std::vector<std::unique_ptr<QEvent>> held_;
};
