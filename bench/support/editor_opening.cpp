#include "support/editor_opening.h"

#include "editor/test_window.h"
#include "richtext/control/vezevozad_ezid.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace bench {

QString temporaryFile(const QByteArray &bytes, const QString &suffix)
{
    static QTemporaryDir folder;
    static int count = 0;
    const QString path = folder.filePath(QStringLiteral("datei%1.%2").arg(++count).arg(suffix));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

TestWindow &editorWindow()
{
    TestWindow &window = *TestWindow::instance();
    if (!window.isVisible()) {
        TestWindow::showWindow();
        QApplication::processEvents();
    }
    return window;
}

TestWindow &openInEditor(const QString &path)
{
    TestWindow &window = editorWindow();
    window.loadFile(path);
    window.TestDisplay()->repaint();
    return window;
}

} // namespace bench
