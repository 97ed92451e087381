#pragma once

#include "anchors.h"
#include "preview_pages.h"

#include <QDialog>

#include <functional>

class AutoButton;
class QLabel;
class QScrollBar;

// The print preview "Voransicht": shows the pages of a printout drawn into the page list
// `globalsModule::p`, one page at a time, with its number. The user turns pages with the
// arrow buttons or the left and right arrow keys, zooms the page in steps of 0.25 between
// 0.25 and 2.5, and scrolls it. The print button sets `globalsModule::gPrintOkay`, runs the
// print handler and closes; the exit button clears `gPrintOkay` and closes; the window's
// close button leaves `gPrintOkay` as it is; no key closes it (it has no cancel button, so
// Escape does nothing). Callers show it modally and print the same printout again when
// `gPrintOkay` is set afterwards.
class PrintPreview : public QDialog {
    Q_OBJECT

public:
    ~PrintPreview() override;

    // The one preview window; created (on page 1 of the current page list) when none is open.
    static PrintPreview *instance();
    // Shows the preview window modally and returns when it has closed.
    static void ShowModal();

    // Runs when the user presses the print button, after `gPrintOkay` was set and before
    // the window closes. The printing code installs it (to draw at scale 1.0 again).
    static void setPrintHandler(std::function<void()> handler);

    QWidget *Preview() const { return Preview_; }
    QScrollBar *vertScrollBar() const { return vertScrollBar_; }
    QLabel *bildz() const { return bildz_; }
    AutoButton *AutoButton1() const { return AutoButton1_; }
    AutoButton *AutoButton2() const { return AutoButton2_; }
    AutoButton *plus1() const { return plus1_; }
    AutoButton *minus1() const { return minus1_; }
    QScrollBar *HorzScrollBar() const { return HorzScrollBar_; }
    AutoButton *Ausgang11() const { return Ausgang11_; }
    AutoButton *PrintButton() const { return PrintButton_; }

    const preview::Pager &pager() const { return pager_; }

    // The control handlers (the buttons' Action and the scroll bars' value changes).
    void AutoButton1_Action();
    void AutoButton2_Action();
    void plus1_Action();
    void minus1_Action();
    void Ausgang11_Action();
    void PrintButton_Action();

    // Draws the canvas: light grey, and the page on show at its zoom, moved left and up by
    // the scroll values (a negative value moves it right or down).
    void Preview_Paint(QPainter &painter);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PrintPreview();

    void createControls();
    void connectControls();
    void Event_Open();
    void pageChanged();
    void zoomChanged();
    void updateScrollRanges();

    preview::Pager pager_;
    Anchors anchors_;

    QWidget *Preview_ = nullptr;
    QScrollBar *vertScrollBar_ = nullptr;
    QLabel *bildz_ = nullptr;
    AutoButton *AutoButton1_ = nullptr;
    AutoButton *AutoButton2_ = nullptr;
    AutoButton *plus1_ = nullptr;
    AutoButton *minus1_ = nullptr;
    QScrollBar *HorzScrollBar_ = nullptr;
    AutoButton *Ausgang11_ = nullptr;
    AutoButton *PrintButton_ = nullptr;
};
