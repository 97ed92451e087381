#include "fixed_window.h"

#include "menu.h"

#include <QLayout>
#include <QMainWindow>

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

} // namespace

QWidget *setUpFixedWindow(QMainWindow *window, const QString &title, const QSize &contentSize)
{
    QWidget *content = setUpFrame(window, title);
    content->setFixedSize(contentSize);
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return content;
}

QWidget *setUpResizableWindow(QMainWindow *window, const QString &title, const QSize &contentSize, const QSize &minimum)
{
    QWidget *content = setUpFrame(window, title);
    content->setMinimumSize(minimum);
    window->resize(contentSize.width(), contentSize.height() + window->menuWidget()->sizeHint().height());
    content->resize(contentSize);
    return content;
}
