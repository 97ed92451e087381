#include "application.h"

#include "app/exception_guard.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

VelorinApplication::VelorinApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velorin"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    loadGermanTranslation();
}

bool VelorinApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    program::runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

// Qt's own dialogs (file, folder, print, page setup) speak German too.
void VelorinApplication::loadGermanTranslation()
{
    auto *translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}
