/*
 * Sets up the Qt application object and guards its event delivery. The constructor fixes the name,
 * the German locale, the fonts, the translation and the RTF conversion before any window exists.
 * The date setting stands apart, because it edits the environment that Qt reads while the object
 * is built.
 */
#include "application.h"

#include "app/exception_guard.h"
#include "platform/carried_fonts.h"
#include "richtext/rtf/document_rtf.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

VelorinApplication::VelorinApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velorin"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    platform::registerCarriedFonts();
    loadGermanTranslation();
    registerRtfConversion();
}

void VelorinApplication::useGermanDates()
{
    // LC_ALL would override the date category: its value goes to every other category instead.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        // With LC_ALL=en_US.UTF-8, these five categories become en_US.UTF-8 and only the dates
        // turn German.
        for (const char *category : {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES"})
            qputenv(category, all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "de_DE.UTF-8");
}

bool VelorinApplication::notify(QObject *receiver, QEvent *event)
{
    // Stays false when an exception breaks the handler off, so Qt sees the event as not handled.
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
