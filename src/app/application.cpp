#include "application.h"

#include "app/exception_guard.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

VelorinApplication::VelorinApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velorin"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    useLayoutFont();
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

// The windows' layouts were made for a font of Arial's widths; the set-up installs its
// metric twin (Liberation Sans), which fontconfig serves for "Arial".
void VelorinApplication::useLayoutFont()
{
    QFont layoutFont = font();
    layoutFont.setFamily(QStringLiteral("Arial"));
    setFont(layoutFont);
}
