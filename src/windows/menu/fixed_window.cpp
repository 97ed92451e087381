#include "fixed_window.h"

#include "menu.h"

#include <QLayout>
#include <QMainWindow>

QWidget *setUpFixedWindow(QMainWindow *window, const QString &title, const QSize &contentSize)
{
    window->setWindowTitle(title);
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto *content = new QWidget(window);
    content->setFixedSize(contentSize);
    window->setCentralWidget(content);
    Menu::instance()->installOn(window);
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return content;
}
