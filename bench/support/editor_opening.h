#pragma once

// A file opened in the editor window as the user opens it: read, composed and its first page
// drawn on the screen.

#include <QByteArray>
#include <QString>

class TestWindow;

namespace bench {

// A file of the bytes, named *.<suffix>, kept until the program ends; answers its path.
QString temporaryFile(const QByteArray &bytes, const QString &suffix);

// The editor window, shown (made and shown first when needed).
TestWindow &editorWindow();

// Opens the file in the editor window and draws the window's first page; answers the window.
TestWindow &openInEditor(const QString &path);

} // namespace bench
