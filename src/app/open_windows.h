#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Keeps the program going while its user works in any window: when a window other than the
// start window closes and no other window is left open, the start window comes back, showing
// the current year group. Closing the start window itself ends the program (its `quit`), unless
// the start window hands over to the year-group window as it closes ("neuer Jahrgang"): when
// that window closes, the start window comes back whatever else is open. Watches the whole
// application once installed; the decision is taken after the close has run, so a close that
// was refused changes nothing.
class OpenWindows : public QObject {
public:
    explicit OpenWindows(std::function<void()> quit, QObject *parent = nullptr);
    ~OpenWindows() override;

    // From now on nothing closing brings the start window back (the program is ending).
    void stop() { stopped_ = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void afterClose(QWidget *closed, bool startWindowLeaves, bool standInLeaves);

    std::function<void()> quit_;
    QPointer<QWidget> standIn_;   // the window the start window handed over to, while it is open
    bool stopped_ = false;
};
