#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// Keeps controls anchored to chosen edges of their window's content area: a control
// anchored to two opposite edges stretches with the window, one anchored to a single edge
// of a pair keeps its distance to that edge and its size.
class Anchors {
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, All = Left | Top | Right | Bottom };

    // Remembers the control's distances to the edges of an area of `areaSize`, the size the
    // layout was made for.
    void anchor(QWidget *control, int edges, const QSize &areaSize);

    // Places every anchored control for the new size of the area.
    void apply(const QSize &areaSize) const;

    // Moves and stretches every anchored control from where it stands now by the change of
    // the area's size, for windows whose controls are also moved by other means (splitters).
    void follow(const QSize &from, const QSize &to) const;

private:
    struct Entry {
        QPointer<QWidget> control;
        int edges;
        QRect rect;          // as laid out
        QMargins distance;   // to the edges of the area as laid out
    };
    QList<Entry> entries_;
};
