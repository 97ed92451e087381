#include "application.h"

#include "settings/confirmations.h"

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
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        DateiverwaltungUa::HandleCurrentException(QStringLiteral("Hauptprogramm"));
        return false;
    }
}

// Qt's own dialogs (file, folder, print, page setup) speak German too.
void VelorinApplication::loadGermanTranslation()
{
    auto *translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}
