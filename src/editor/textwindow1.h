#pragma once

#include "widgets/anchors.h"

#include <QByteArray>
#include <QWidget>

class AutoButton;
class QLabel;
class VezevozadEzid;

// The change-log viewer: the change log from the update server in page view with page
// numbers, printable, without editing commands of its own and without a question on closing.
class Textwindow1 : public QWidget {
    Q_OBJECT

public:
    // The open viewer, or a new hidden one.
    static Textwindow1 *instance();
    // Fills the viewer with the change log (untrusted RTF: read, never run; what a malformed
    // file lets the reader take is shown), titles and shows it.
    static void showChangeLog(const QByteArray &rtf);

    VezevozadEzid *TestDisplay() const { return testDisplay_; }
    QLabel *Label1() const { return label1_; }
    AutoButton *AutoButton1() const { return autoButton1_; }
    AutoButton *Ausgang1() const { return ausgang1_; }

    void TestDisplay_Open();
    void AutoButton1_Action();
    void Ausgang1_Action();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Textwindow1();
    void CreateControls();

    VezevozadEzid *testDisplay_ = nullptr;
    QLabel *label1_ = nullptr;
    AutoButton *autoButton1_ = nullptr;
    AutoButton *ausgang1_ = nullptr;
    Anchors anchors_;
    bool centred_ = false;
};
