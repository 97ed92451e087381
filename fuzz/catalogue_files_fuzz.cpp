// The subject and teacher files: any bytes as the chosen file; the first byte chooses the
// subject file or the teacher file in one of its encodings. Every outcome is one message at
// most; a refused file writes nothing; stored subject codes are subject codes, and no stored
// text holds a control character or passes the field limit.

#include "support/fuzz_files.h"

#include "core/subject_codes.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "windows/masterdata/catalogue_files.h"
#include "support/fuzz_application.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("catalogue_files_fuzz");
    if (size == 0)
        return 0;
    static const char *const teacherEncodings[] = {"UTF-8", "WindowsLatin2", "ANSI"};
    const int choice = data[0] % 4;   // 0: subjects, 1 to 3: teachers in an encoding
    platform::Database &db = fuzzing::schoolDatabase();
    const QString path = fuzzing::placeInput(QStringLiteral("katalog.txt"), data + 1, size - 1);

    platform::ScriptedDialogService dialogs;
    const QString table = choice == 0 ? QStringLiteral("Faecher") : QStringLiteral("Lehrer");
    const bool imported = choice == 0
        ? masterdata::importSubjectFile(db, path, QStringLiteral("N"))
        : masterdata::importTeacherFile(db, path, masterdata::teacherFileEncoding(QLatin1String(teacherEncodings[choice - 1])));
    require(dialogs.messages().size() <= 1, "one message at most");
    require(imported || dialogs.messages().size() == 1, "a refusal is told");

    const QStringList texts = fuzzing::textsOf(db, table);
    require(imported || texts.isEmpty(), "a refused file writes nothing");
    for (const QString &field : texts) {
        require(!fuzzing::holdsControlCharacter(field), "no control character is stored");
        require(field.size() <= platform::limits::FieldCharacters, "no field beyond the limit is stored");
    }
    if (choice == 0) {
        auto codes = db.select(QStringLiteral("SELECT FachKuerzel FROM Faecher"));
        for (; codes && !codes->eof(); codes->moveNext())
            require(globalsModule::isSubjectCode(codes->text(1)), "every stored code is a subject code");
    }
    return 0;
}
