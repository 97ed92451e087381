#pragma once

#include <QMainWindow>

class QLabel;
class QPushButton;

// The About window: the program's name and purpose, the maker's credit with a web and a
// mail link, the version date, and buttons for the installer and the change log; with the
// shared menubar. A single instance, deleted when closed; every outcome of an update check
// closes it.
class AboutWindow : public QMainWindow {
    Q_OBJECT

public:
    // The open window, or a new one.
    static AboutWindow *instance();
    // Shows the window (creating it when needed) and brings it to the front.
    static void showWindow();
    // Closes the window when it is open; nothing otherwise.
    static void closeIfOpen();
    static bool isOpen();

    QLabel *StaticText1() const { return staticText1_; }
    QLabel *StaticText2() const { return staticText2_; }
    QLabel *StaticText3() const { return staticText3_; }
    QLabel *StaticText4() const { return staticText4_; }
    QLabel *StaticText5() const { return staticText5_; }
    QLabel *StaticText9() const { return staticText9_; }
    QLabel *StaticText10() const { return staticText10_; }
    QLabel *StaticText11() const { return staticText11_; }
    QLabel *StaticText12() const { return staticText12_; }
    QPushButton *PushButton2() const { return pushButton2_; }
    QLabel *StaticText15() const { return staticText15_; }
    QPushButton *BevelButton1() const { return bevelButton1_; }

    // The targets of the two links.
    static const QString &webAddress();
    static const QString &mailAddress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    AboutWindow();
    void Layout();
    void connectHandlers();
    void Event_Open();

    void StaticText10_MouseDown();
    void StaticText11_MouseDown();
    void PushButton2_Action();
    void BevelButton1_Action();

    QLabel *staticText1_ = nullptr;
    QLabel *staticText2_ = nullptr;
    QLabel *staticText3_ = nullptr;
    QLabel *staticText4_ = nullptr;
    QLabel *staticText5_ = nullptr;
    QLabel *staticText9_ = nullptr;
    QLabel *staticText10_ = nullptr;
    QLabel *staticText11_ = nullptr;
    QLabel *staticText12_ = nullptr;
    QPushButton *pushButton2_ = nullptr;
    QLabel *staticText15_ = nullptr;
    QPushButton *bevelButton1_ = nullptr;
};
