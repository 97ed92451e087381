/*
 * Gives a main window its title, frame buttons, shared menubar and an empty content widget, then
 * sizes it. The menubar has to be installed before anything is measured, because the content is
 * widened to the menubar's size hint. A fixed window gets its size from the content, a resizable
 * one is sized directly.
 */
#include "fixed_window.h"

#include "menu.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>

namespace {

QWidget *setUpFrame(QMainWindow *window, const QString &title)
{
    window->setWindowTitle(title);
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto *content = new QWidget(window);
    window->setCentralWidget(content);
    Menu::instance()->installOn(window);
    return content;
}

// The size widened, as little as needed, to the menubar with every menu in view.
QSize besideEveryMenu(const QMainWindow *window, const QSize &size)
{
    return {std::max(size.width(), window->menuBar()->sizeHint().width()), size.height()};
}

} // namespace

QWidget *setUpFixedWindow(QMainWindow *window, const QString &title, const QSize &contentSize)
{
    QWidget *content = setUpFrame(window, title);
    content->setFixedSize(besideEveryMenu(window, contentSize));
    // The layout holds the window at its size hint, which follows the fixed content.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return content;
}

QWidget *setUpResizableWindow(QMainWindow *window, const QString &title, const QSize &contentSize, const QSize &minimum)
{
    QWidget *content = setUpFrame(window, title);
    const QSize size = besideEveryMenu(window, contentSize);
    content->setMinimumSize(besideEveryMenu(window, minimum));
    // The window's height includes the menubar: content of 600 x 400 under a bar 700 wide and 22
    // high gives a window of 700 x 422.
    window->resize(size.width(), size.height() + window->menuWidget()->sizeHint().height());
    content->resize(size);
    return content;
}
