#include "application.h"

#include "platform/dialogs.h"
#include "platform/exception_name.h"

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
        platform::dialogs().message(platform::currentExceptionTypeName() + QStringLiteral(" in Hauptprogramm"));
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
