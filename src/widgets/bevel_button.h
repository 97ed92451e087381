#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QRect>

// A bevel button: a light face with a bevelled edge (raised, sunken while down) that shows a
// caption, a picture or both. A push button springs back after a click; a toggle stays down
// until it is clicked again. A button with a menu shows a small arrow and opens its menu under
// itself when pressed; it stays down while the menu is open. It takes no keyboard focus and
// reports a click through `clicked`.
class BevelButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Type { Push = 0, Toggle = 1 };
    enum class Bevel { Small = 0, Rounded = 3 };
    // Where the caption stands relative to the picture. Without a picture, Above puts the
    // caption at the top of the face and Below at its bottom; the others centre it.
    enum class CaptionPlacement { Normal = 1, Left = 3, Below = 4, Above = 5 };
    // Default centres picture and caption together; Centred centres the picture alone.
    enum class PictureAlignment { Default = 0, Centred = 1 };

    struct Look {
        Type type = Type::Push;
        bool hasMenu = false;
        Bevel bevel = Bevel::Small;
        CaptionPlacement captionPlacement = CaptionPlacement::Normal;
        PictureAlignment pictureAlignment = PictureAlignment::Default;
    };

    // Where the parts of a face lie. Pictures larger than the room are shown smaller.
    struct Parts {
        QRect caption;
        QRect picture;
        QRect arrow;   // empty without a menu
    };
    static Parts partsOf(const Look &look, const QSize &size, const QSize &captionSize, const QSize &pictureSize);

    explicit BevelButton(const Look &look, QWidget *parent = nullptr);

    const Look &look() const { return look_; }
    void setPicture(const QImage &picture);
    const QImage &picture() const { return picture_; }

    // The menu the button opens (the button does not own it); only a menu button opens one.
    void setMenu(QMenu *menu);
    QMenu *menu() const { return menu_; }
    // Opens the menu under the button, as a press does; nothing without a menu.
    void showMenu();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Look look_;
    QImage picture_;
    QPointer<QMenu> menu_;
};
