#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The message window: one explanatory text in light grey on a dark panel, with an "OK"
// button under it. Its height follows the text; its width stays 662 pixels. It never
// blocks: the caller goes on while the window stands.
class ShowMSG : public QDialog {
    Q_OBJECT

public:
    ~ShowMSG() override;

    // The one message window; created when none is open.
    static ShowMSG *instance();

    // Puts the text in, sizes the window to it (the text's wrapped height plus 53 pixels)
    // and shows the window in front without waiting.
    void showText(const QString &text);

    QLabel *message() const { return message_; }
    QPushButton *PushClose() const { return PushClose_; }

private:
    ShowMSG();

    void createControls();
    void PushClose_Action();
    void resizeEvent(QResizeEvent *event) override;

    QLabel *message_ = nullptr;
    QPushButton *PushClose_ = nullptr;
};
