// The student text import: any bytes as the chosen file, the first byte choosing the encoding
// of the popup. A refused file writes nothing and is told in one message; an imported one
// stores no control character and no field beyond the field limit, one student per line at most.

#include "support/fuzz_files.h"

#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "platform/text_files.h"
#include "windows/yeargroups/student_text_import.h"
#include "support/fuzz_application.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("student_text_import_fuzz");
    if (size == 0)
        return 0;
    static const char *const choices[] = {"UTF-8", "WindowsLatin1", "Mac"};
    const QString choice = QLatin1String(choices[data[0] % std::size(choices)]);
    platform::Database &db = fuzzing::schoolDatabase();
    const QString path = fuzzing::placeInput(QStringLiteral("schueler.txt"), data + 1, size - 1);

    platform::ScriptedDialogService dialogs;
    dialogs.answer(path);
    const bool imported = yeargroups::ImportDat(db, QStringLiteral("Jg 9"), choice);
    require(dialogs.messages().size() == 1, "every outcome is one message");
    require(dialogs.unexpected().isEmpty(), "nothing is asked");

    const QStringList texts = fuzzing::textsOf(db, QStringLiteral("Schueler"));
    if (!imported) {
        require(texts.isEmpty(), "a refused file writes nothing");
        return 0;
    }
    const auto students = db.select(QStringLiteral("SELECT count(*) FROM Schueler"));
    const auto text = platform::readTextFile(path, yeargroups::encodingOfChoice(choice));
    require(students && text && students->integer(1) <= platform::splitLines(*text).size(), "at most one student per line");
    for (const QString &field : texts) {
        require(!fuzzing::holdsControlCharacter(field), "no control character is stored");
        require(field.size() <= platform::limits::FieldCharacters, "no field beyond the limit is stored");
    }
    return 0;
}
