// The holiday file "Ferien.txt": every period gives its first day and at most 60 more, each
// following day a short date of a year the short date can hold.

#include "support/fuzz_files.h"

#include "core/globals.h"
#include "core/holidays.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/text_files.h"
#include "support/fuzz_application.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("holidays_fuzz");
    globalsModule::resetToDefaults();
    const QString path = fuzzing::placeInput(QStringLiteral("Ferien.txt"), data, size);
    platform::ScriptedDialogService dialogs;   // a refused file is told
    globalsModule::LeseFerien();
    require(dialogs.messages().size() <= 1, "one message at most");
    const std::optional<QString> text = platform::readTextFile(path);
    require(text.has_value(), "the file can be read");
    const qsizetype lines = platform::splitLines(*text).size();
    require(globalsModule::feriendat.size() <= lines * 61, "a period has at most 61 days");
    for (const QString &day : globalsModule::feriendat) {
        const QDate date = platform::parseDate(day);
        require(!date.isValid() || date.year() <= 9999, "no day past the year 9999");
    }
    return 0;
}
