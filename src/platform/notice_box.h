#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace platform {

// A notice's window: its text and explanation, wrapped to the width it is given, and a button
// that closes it. It comes at the width its text takes, up to the width of a message box.
class NoticeBox : public QWidget {
    Q_OBJECT

public:
    NoticeBox(const QString &text, const QString &explanation, QWidget *parent);

    QString text() const;
    QString explanation() const;
    QAbstractButton *button() const { return button_; }
    // The height its text and button take at `width`.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

private:
    QLabel *text_ = nullptr;
    QLabel *explanation_ = nullptr;
    QAbstractButton *button_ = nullptr;
};

} // namespace platform
