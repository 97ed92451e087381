#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;

// The program's picture button. Its face is one of three pictures made from one icon:
// the icon itself, a darkened copy while it is pressed (or a toggle is on) and a faded copy
// while it is disabled. It tracks the mouse while it is held and raises Action when the
// mouse is released inside it. As a toggle it stays pressed after a click until the next
// press. The face follows every change of the enabled state.
class AutoButton : public QWidget {
    Q_OBJECT

public:
    enum class Face { Normal, Pressed, Disabled };

    explicit AutoButton(QWidget *parent = nullptr);

    // Gives the button its icon and builds the three faces at the button's current size
    // (hosts set the geometry first). A button without an icon works but shows nothing.
    void setIcon(const QImage &icon);

    const QImage &enabledIcon() const { return enabledIcon_; }
    const QImage &pressedIcon() const { return pressedIcon_; }
    const QImage &disabledIcon() const { return disabledIcon_; }
    Face face() const { return face_; }

    bool Toggle = false;     // false: push button; true: toggle button
    bool toggleOn = false;   // the toggle's state
    int ButtonType = 0;      // kept for the host's layout; the button does not read it

    // An optional caption label, shown bold while the button is pressed.
    void setMyText(QLabel *label);

    // Chooses the face that matches Toggle, toggleOn and the enabled state.
    void paintIcon();

    bool dragOutside() const { return dragOutside_; }

    // The mouse handling, with positions relative to the button; the mouse events call
    // these. A press that answers false is not followed by drag steps or a release.
    bool Event_MouseDown(const QPoint &position);
    void Event_MouseDrag(const QPoint &position);
    void Event_MouseUp(const QPoint &position);

signals:
    void Action();
    void MouseDown();
    void MouseUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildFaces();
    void setFace(Face face);
    bool isInside(const QPoint &position) const;
    bool isOutside(const QPoint &position) const;
    void markLabel();
    void releaseLabel();
    const QImage &image(Face face) const;

    QImage icon_;
    QImage enabledIcon_;
    QImage pressedIcon_;
    QImage disabledIcon_;
    Face face_ = Face::Normal;
    bool dragOutside_ = false;
    bool pressClaimed_ = false;
    QPointer<QWidget> myText_;
};
