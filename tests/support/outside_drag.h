#pragma once

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// Another program dragging `bytes` as `type` onto the point `at` of the X window `window` (in
// its coordinates) and dropping them there, on the display named or on this program's own.
// `how` tells it to hand them over as a careless or slow program does ("held", "silent", pause
// in ms, "increments", announced bytes, part bytes, pause in ms: see tests/helpers/drag_source.cpp);
// none: at once. It ends with this object.
class OutsideDrag {
public:
    OutsideDrag(quintptr window, QPoint at, const QString &type, const QByteArray &bytes, const QStringList &how = {},
                const QString &display = QString());
    ~OutsideDrag();
    OutsideDrag(const OutsideDrag &) = delete;
    OutsideDrag &operator=(const OutsideDrag &) = delete;

    // Waits, without serving the event loop, until it has said "ready": its drag is then on its
    // way into this program's queue of events, taken up once the loop goes on. False when it
    // ended first.
    bool waitUntilReady();
    // Waits, serving the event loop, until it has said `word` ("dropped", "asked", "finished 1",
    // ...), or that the window refused the drag, or has ended; false when it has not said it.
    bool waitFor(const QByteArray &word);
    // What it has said so far.
    QByteArray said();
    // A source that holds the data ("held") hands it over now.
    void release();

private:
    QTemporaryDir folder_;
    QProcess process_;
    QByteArray said_;
};

// Runs `act` in the event loop once the drag's source has said `word` ("asked": once it has been
// asked for its data, while the drop waits for it, in a loop of its own).
void onceSaid(OutsideDrag &drag, const QByteArray &word, const std::function<void()> &act);
