#pragma once

// A file opened in the editor window as the user opens it: read, composed and its first page
// drawn on the screen.

#include "support/peer_pair.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TestWindow;

namespace bench {

// A file of the bytes, named *.<suffix>, kept until the program ends; answers its path.
QString temporaryFile(const QByteArray &bytes, const QString &suffix);

// The editor window, shown (made and shown first when needed).
TestWindow &editorWindow();

// Opens the file in the editor window and draws the window's first page; answers the window.
TestWindow &openInEditor(const QString &path);

// The editor window emptied and left to finish what it does between the user's steps (the
// text it held let go), the memory its text held given back.
void emptyEditorWindow();

// "Text laden" of the file as the user does it (answering "Ersetzen" when the text is
// changed), up to `shown`.
void textLaden(const QString &path, const std::function<void()> &shown);

// The text in the editor window before a load: the file `path` loaded as the user loads it and
// drawn with its pictures decoded, then changed by a typed key where `changed`.
struct TextBefore {
    QString path;
    bool changed = false;
};

// "Text laden" of the file as the user does it, up to `shown` (the window's first page drawn as
// the user sees it): over the text `before` (answering "Ersetzen" when it is changed; the
// memory its making freed given back, as on the other side), beside the same load into an
// empty window as the peer's side (registered as `IntoEmptyWindow_<name>`). Each reports the
// most resident memory the load took above what the process held before it, `peak_rss_mb`,
// and ours `peak_ratio`, over the peer's; ours `held_mb` too, what the text before held. The
// resident memory of the program a moment after the load (the window left to do what it does by
// itself for up to 3 s, no input given) is taken in a program started afresh for it, as the
// user starts one, on each side (twice, in turns): reported as `idle_rss_mb`, and ours over the
// peer's as `idle_rss_ratio`. The spread of the times is reported (`median_ratio`), the loads
// being long and few.
Sides textLadenOverAText(const QString &path, TextBefore before, std::function<void()> shown);

// A real key typed into the editor window right after "Text laden" of the file has drawn the
// window's first page, over the text `before` (answering "Ersetzen" when it is changed), timed
// to the paint that shows the key; beside the same key after the same load into an empty
// window as the peer's side (`IntoEmptyWindow_<name>`). The loads are outside the clock; the
// median, the 90th percentile and the longest time are reported.
Sides keyAfterTextLaden(const QString &path, TextBefore before);

} // namespace bench
