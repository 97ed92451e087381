/*
 * Gives keys and clicks to widgets and measures the time until a paint shows their effect. `press`
 * posts an event to the InputToScreen itself; its handler delivers the next input, and the event
 * filter on the painted widget waits for a paint that `drawn` accepts, runs it and notes its end.
 * The functions that build a Side wrap these steps for the benchmark. `prepare` has to come before
 * `press`, since both look at the input at `next_`, which moves on at delivery.
 */
#include "support/input_to_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

namespace bench {

void Input::deliver() const
{
    if (key == Qt::Key_unknown)
        QTest::mouseClick(target, Qt::LeftButton);
    else
        QTest::keyClick(target, key, modifiers);
}

Input letter(QWidget *target) { return {target, Qt::Key_A}; }
Input backspace(QWidget *target) { return {target, Qt::Key_Backspace}; }
Input returnKey(QWidget *target) { return {target, Qt::Key_Return}; }
Input withControl(QWidget *target, Qt::Key key) { return {target, key, Qt::ControlModifier}; }

InputToScreen::InputToScreen(std::vector<Input> inputs, QWidget *painted, std::function<bool()> drawn)
    : inputs_(std::move(inputs)), painted_(painted), drawn_(std::move(drawn))
{
    painted_->installEventFilter(this);
}

void InputToScreen::press()
{
    arrived_ = false;
    shown_ = false;
    // The clock starts before the event is posted, so the wait in the event queue counts too.
    pressed_ = std::chrono::steady_clock::now();
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    // Ends only with a paint that `drawn` accepts, so each input has to lead to one.
    while (!shown_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

double InputToScreen::seconds() const { return std::chrono::duration<double>(paintEnd_ - pressed_).count(); }

void InputToScreen::settle() { QCoreApplication::processEvents(); }

void InputToScreen::prepare() const
{
    const Input &input = inputs_[next_];
    if (input.key == Qt::Key_unknown || input.target->isActiveWindow())
        return;
    input.target->window()->activateWindow();
    QApplication::setActiveWindow(input.target->window());
    QCoreApplication::processEvents();
}

bool InputToScreen::event(QEvent *event)
{
    if (event->type() != QEvent::User)
        return QObject::event(event);
    const Input &input = inputs_[next_];
    // Wraps round: with two inputs the index goes 0, 1, 0. The list must hold at least one input.
    next_ = (next_ + 1) % inputs_.size();
    // A paint the input makes before it returns is its own.
    arrived_ = true;
    input.deliver();
    return true;
}

bool InputToScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == painted_ && event->type() == QEvent::Paint && arrived_ && !shown_ && drawn_()) {
        // The paint itself runs here, so that its end is known.
        static_cast<QObject *>(painted_)->event(event);
        paintEnd_ = std::chrono::steady_clock::now();
        shown_ = true;
        // True tells Qt the event is dealt with; otherwise the widget would paint a second time.
        return true;
    }
    return false;
}

Side sideOfInputs(std::vector<Input> inputs, QWidget *painted, std::function<bool()> drawn, std::shared_ptr<const void> keep)
{
    // Shared by the closures of the Side, which have to be copyable while a QObject is not.
    auto given = std::make_shared<InputToScreen>(std::move(inputs), painted, std::move(drawn));
    Side side{[keep, given] { given->press(); }, InputToScreen::settle};
    side.spread = true;
    side.ownClock = [given] { return given->seconds(); };
    side.prepare = [given] { given->prepare(); };
    return side;
}

Sides sidesOfInputs(std::vector<Input> ours, QWidget *oursPainted, std::function<bool()> oursDrawn,
                    std::vector<Input> peer, QWidget *peerPainted, std::shared_ptr<const void> keep)
{
    return {sideOfInputs(std::move(ours), oursPainted, std::move(oursDrawn), keep),
            sideOfInputs(std::move(peer), peerPainted, [] { return true; }, keep)};
}

Side sideOfOneTimedInput(std::size_t timed, std::vector<Input> inputs, QWidget *painted, std::function<bool()> drawn,
                         std::shared_ptr<const void> keep)
{
    const std::size_t count = inputs.size();
    Side side = sideOfInputs(std::move(inputs), painted, std::move(drawn), std::move(keep));
    // Takes copies of the plain `prepare` and `run`, because `prepare` is replaced just below.
    const auto untimed = [activate = side.prepare, give = side.run] {
        activate();
        give();
        InputToScreen::settle();
    };
    // With three inputs and `timed` 1, `prepare` gives input 0, `run` input 1 and `undo` input 2,
    // which brings `next_` back to 0 for the next iteration.
    side.prepare = [untimed, timed, activate = side.prepare] {
        for (std::size_t i = 0; i < timed; ++i)
            untimed();
        activate();
    };
    side.undo = [untimed, timed, count] {
        InputToScreen::settle();
        for (std::size_t i = timed + 1; i < count; ++i)
            untimed();
    };
    return side;
}

Sides sidesOfOneTimedInput(std::size_t timed, std::vector<Input> ours, QWidget *oursPainted,
                           std::function<bool()> oursDrawn, std::vector<Input> peer, QWidget *peerPainted,
                           std::shared_ptr<const void> keep)
{
    return {sideOfOneTimedInput(timed, std::move(ours), oursPainted, std::move(oursDrawn), keep),
            sideOfOneTimedInput(timed, std::move(peer), peerPainted, [] { return true; }, keep)};
}

void copyWithKeys(QWidget *target)
{
    bool copied = false;
    // Connected before the key is sent, so that a change signalled during the key click itself is
    // not missed.
    const auto connection =
        QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, [&copied] { copied = true; });
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    while (!copied)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
}

} // namespace bench
