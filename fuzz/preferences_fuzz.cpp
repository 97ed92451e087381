// The preferences file "Velorin.pref": read at start-up and written back at once. Whatever it
// holds, the file written back has only the program's own lines, and reading that gives the
// same settings again.

#include "support/fuzz_application.h"
#include "support/fuzz_files.h"

#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/text_files.h"
#include "settings/preferences.h"


using fuzzing::require;

namespace {

QStringList settingsNow()
{
    using namespace globalsModule;
    // The other platform's page setup is kept only beside a page setup of this one.
    const QString otherPlatform = gThePrintSettings.isEmpty() ? QString() : SeitenformatWin;
    return {DBPfad, SicherungsPfad, FontName, QString::number(FontSize), QString::number(RaOb), QString::number(RaLi),
            vorschau ? QStringLiteral("ja") : QStringLiteral("nein"), gThePrintSettings, otherPlatform,
            DateiverwaltungUa::updateHost(), DateiverwaltungUa::lomarKey(), DateiverwaltungUa::exportKey()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("preferences_fuzz");   // page sizes need the GUI library

    platform::ScriptedDialogService dialogs;
    globalsModule::resetToDefaults();
    const QString path = fuzzing::placeInput(QStringLiteral("Velorin.pref"), data, size);
    DateiverwaltungUa::loadPrefs();
    const QStringList first = settingsNow();

    const std::optional<QString> written = platform::readTextFile(path);
    require(written.has_value(), "the preferences are written back");
    require(platform::splitLines(*written).size() <= 14, "only the program's own lines are written");

    globalsModule::resetToDefaults();
    DateiverwaltungUa::loadPrefs();
    require(settingsNow() == first, "the written file gives the same settings");
    return 0;
}
