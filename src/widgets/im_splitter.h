#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

// A thin bar that the user drags to share a window's room between the controls on its two
// sides. Every accepted move resizes or shifts the registered controls by the same number
// of pixels. Released close to an edge, the splitter docks there (it jumps to the least
// room allowed on that side); a double-click can dock it on a side the host chooses; the
// next accepted move undocks it. The bar is vertical (dragged left and right) unless it is
// wider than tall.
//
// Positions and the window's extent are whole pixels in the coordinates of the splitter's
// parent widget (the window's content area). The mouse's screen position is the one of the
// latest mouse event the splitter received.
class imSplitter : public QWidget {
    Q_OBJECT

public:
    enum imSplitterIs { DockedBefore = 0, DockedAfter = 1, NotDocked = 2 };

    explicit imSplitter(QWidget *parent = nullptr);

    // Stored for the host; the splitter reads none of these three.
    bool DockBefore = true;
    bool DockAfter = true;
    bool HasBackColor = true;
    QColor BackColor = QColor(0xFFFFD4);
    // Release thresholds for docking: pixels from the before (left, top) and after edges.
    int DockBeforeSize = 40;
    int DockAfterSize = 40;
    // What a double-click does: 0 nothing, 1 dock before, 2 dock after.
    int DoubleClickAction = 0;
    // The smallest position, and the least distance to the far edge.
    int MinBeforeArea = 0;
    int MinAfterArea = 0;

    bool IsDocked() const { return mIsDocked; }
    imSplitterIs IsDockedPosition() const { return mIsDockedPosition; }
    bool isHorizontalSplitter() const { return IsHorizontalSplitter; }

    // Registers a control before (left of or above) or after the splitter: `AddControl`
    // resizes it with each move, `AddControlNoResize` only shifts it.
    void AddControl(QWidget *control, bool before);
    void AddControlNoResize(QWidget *control, bool before);

    // Moves the splitter by one step within its limits and adjusts the registered controls.
    // A component given as 0 is taken from the mouse's movement since its last recorded
    // position. A step that would pass a limit is refused whole.
    void MoveSplitter(int dx, int dy);
    // Docks on the before side (true) or the after side.
    void Dock(bool before);

    // Fixes the orientation by the bar's shape; runs when the splitter is first shown.
    void Event_Open();

    // The mouse handling, with the position relative to the splitter and on the screen.
    void Event_MouseDown(const QPoint &position, const QPoint &screenPosition);
    void Event_MouseDrag(const QPoint &position, const QPoint &screenPosition);
    void Event_MouseUp(const QPoint &position, const QPoint &screenPosition);
    void Event_DoubleClick(const QPoint &position, const QPoint &screenPosition);

signals:
    void Docked(bool before);
    void Undocked(bool wasBefore);
    void SplitterMoved(int left, int top);
    void MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    void DoubleClick(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int position() const;
    int extent() const;
    void adjust(const QList<QPointer<QWidget>> &controls, int step, bool move, bool resize, int resizeSign) const;

    QPoint mouse_;
    int lastX = 0;
    int lastY = 0;
    QList<QPointer<QWidget>> CtrlArrayBefore;
    QList<QPointer<QWidget>> CtrlArrayAfter;
    QList<QPointer<QWidget>> CtrlArrayAfterNoResize;
    QList<QPointer<QWidget>> CtrlArrayBeforeNoResize;
    bool mIsDocked = false;
    bool IsHorizontalSplitter = false;
    bool opened_ = false;
    imSplitterIs mIsDockedPosition = DockedBefore;
};
