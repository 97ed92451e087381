#include "app/application.h"

#include <QMainWindow>

int main(int argc, char **argv)
{
    VelorinApplication app(argc, argv);
    QMainWindow startWindow;
    startWindow.setWindowTitle(QStringLiteral("Was ist wo?"));
    startWindow.resize(640, 480);
    startWindow.show();
    return app.exec();
}
