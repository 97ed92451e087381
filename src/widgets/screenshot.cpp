/*
 * Lists the program's visible top-level windows and saves a picture of one of them. The list is
 * built anew for each request, so an index can mean another window once the focus has moved.
 */
#include "widgets/screenshot.h"

#include "platform/dialogs.h"
#include "platform/file_types.h"
#include "platform/picture.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace DateiverwaltungUa {

QList<QWidget *> openWindowsFrontToBack()
{
    QList<QWidget *> windows;
    QWidget *active = QApplication::activeWindow();
    if (active && active->isVisible())
        windows << active;
    // Qt promises no stacking order here, so only the first place, held by the active window, is
    // certain.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget == active || !widget->isVisible() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        windows << widget;
    }
    return windows;
}

void Screenshot(int index)
{
    const QList<QWidget *> windows = openWindowsFrontToBack();
    if (index < 0 || index >= windows.size())
        return;
    QWidget *window = windows[index];
    // The picture is taken before the dialog opens; `grab` renders the window itself, so windows
    // lying over it do not show.
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);

    platform::FileRequest request;
    request.filter = FileTypes::Jpeg().filter();
    request.suggestedName = window->windowTitle();
    const QString path = platform::dialogs().saveFile(request);
    if (!path.isEmpty())
        platform::savePicture(picture, path, "JPEG");
}

} // namespace DateiverwaltungUa
