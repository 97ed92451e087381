#pragma once

#include "anchors.h"

#include <QWidget>

class AutoButton;
class QLabel;
class QTextEdit;

// The text viewer "Textfeld": a text that another part of the program hands over, in an
// editable text area, with two buttons that make the whole text larger or smaller (never
// below size 1). What the user types is not kept.
class Preview1 : public QWidget {
    Q_OBJECT

public:
    ~Preview1() override;

    // The one viewer; created (at text size 14, centred) when none is open.
    static Preview1 *instance();
    // Closes the viewer when it is open.
    static void closeWindow();

    // Fills the viewer and shows it without waiting: the text, the title and the window's
    // size. A viewer that stays open keeps its text size and its top-left corner.
    static void textfenster(const QString &title, const QString &text, int width, int height);

    QTextEdit *TextArea1() const { return TextArea1_; }
    QLabel *StaticText1() const { return StaticText1_; }
    AutoButton *AutoButton1() const { return AutoButton1_; }
    AutoButton *AutoButton2() const { return AutoButton2_; }

    // The text area's text size, in the units of the layout's text sizes.
    int textSize() const;

    void AutoButton1_Action();
    void AutoButton2_Action();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Preview1();

    void createControls();
    void setTextSize(int size);

    Anchors anchors_;
    QTextEdit *TextArea1_ = nullptr;
    QLabel *StaticText1_ = nullptr;
    AutoButton *AutoButton2_ = nullptr;
    AutoButton *AutoButton1_ = nullptr;
};
