#pragma once

// Inputs as the user gives them, timed up to the paint that shows what they did: each posted to
// the event loop and delivered when the loop comes to it, as the system's input is.

#include "support/peer_pair.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace bench {

// One input as the system delivers it: a key to `target`, through the shortcuts of its
// window first, or a click on `target`.
struct Input {
    QWidget *target;
    Qt::Key key = Qt::Key_unknown;   // none: a click
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    void deliver() const;
};

Input letter(QWidget *target);
Input backspace(QWidget *target);
Input returnKey(QWidget *target);
Input withControl(QWidget *target, Qt::Key key);

// Inputs given in turn (the first, the second, ... and again the first), each posted to the
// event loop and delivered when the loop comes to it, as the system's input is, and timed up
// to the end of the first paint of `painted` after it that finds the change drawn (`drawn`),
// the event loop running in between (`seconds`). What the loop does after that paint in the
// same pass (a control's idle work, either side's) is not counted: the change is on the
// screen by then. The inputs of one turn leave the text as it was.
class InputToScreen : public QObject {
public:
    InputToScreen(std::vector<Input> inputs, QWidget *painted, std::function<bool()> drawn);

    void press();

    // From the last press to the end of the paint that showed it.
    double seconds() const;

    // Whatever the input left to do, outside the clock.
    static void settle();

    // A key goes to the shortcuts of the active window first: the window of the next input's
    // target is made the active one, outside the clock.
    void prepare() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<Input> inputs_;
    QWidget *painted_;
    std::function<bool()> drawn_;
    std::size_t next_ = 0;
    bool arrived_ = false;
    bool shown_ = false;
    std::chrono::steady_clock::time_point pressed_;
    std::chrono::steady_clock::time_point paintEnd_;
};

// One side giving its inputs in turn, each timed to the end of the paint of `painted` that finds
// it drawn (`drawn`), with the median and the 90th percentile reported; `keep` lives as long as
// the side.
Side sideOfInputs(std::vector<Input> inputs, QWidget *painted, std::function<bool()> drawn, std::shared_ptr<const void> keep);

// A pair's sides giving their inputs in turn, each timed to the end of the paint of
// `<side>Painted` that finds it drawn (`oursDrawn`; the peer's first paint after it), with the
// median and the 90th percentile reported; `keep` lives as long as the sides.
Sides sidesOfInputs(std::vector<Input> ours, QWidget *oursPainted, std::function<bool()> oursDrawn,
                    std::vector<Input> peer, QWidget *peerPainted, std::shared_ptr<const void> keep);

// As sidesOfInputs, but every iteration gives all of a side's inputs in turn, each up to the
// paint that shows it, and times only the one at `timed`: those before it are given in the
// side's `prepare`, those after it in its `undo`, outside the clock (a paste timed alone, its
// undo after it; or the undo timed alone, the paste before it).
Side sideOfOneTimedInput(std::size_t timed, std::vector<Input> inputs, QWidget *painted, std::function<bool()> drawn,
                         std::shared_ptr<const void> keep);
Sides sidesOfOneTimedInput(std::size_t timed, std::vector<Input> ours, QWidget *oursPainted,
                           std::function<bool()> oursDrawn, std::vector<Input> peer, QWidget *peerPainted,
                           std::shared_ptr<const void> keep);

// Ctrl+C to `target`, waiting until the clipboard holds the copy.
void copyWithKeys(QWidget *target);

} // namespace bench
