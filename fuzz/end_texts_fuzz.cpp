// The end texts of the print window: any bytes as an end-text file. A refused file gives no
// entries and one message; the entries read hold no control character but tab and line end.

#include "support/fuzz_files.h"

#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "windows/print/end_texts.h"
#include "support/fuzz_application.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("end_texts_fuzz");
    const QString path = fuzzing::placeInput(QStringLiteral("Zusatztexte.txt"), data, size);
    platform::ScriptedDialogService dialogs;
    const std::optional<QList<endtexts::Entry>> entries = endtexts::read(path);
    require(dialogs.messages().size() == (entries ? 0 : 1), "a refusal is one message, a file read none");
    if (!entries)
        return 0;
    require(qint64(entries->size()) <= qint64(size) + 1, "no more entries than bytes");
    for (const endtexts::Entry &entry : *entries) {
        require(!fuzzing::holdsControlCharacter(entry.name), "no control character in a name");
        require(!fuzzing::holdsControlCharacter(entry.text, u"\t\n"), "no control character in a text but tab and line end");
    }
    return 0;
}
