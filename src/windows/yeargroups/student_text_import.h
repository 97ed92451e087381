#pragma once

#include "core/imported_lines.h"
#include "platform/text_files.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Database;
}

// Students from a ";"-separated text file: one student per line with surname, first name,
// sex, date of birth, class, telephone and e-mail address; further fields (up to 16) are
// read and ignored. There is no quoting and no header line.
namespace yeargroups {

// The encoding of the popup's row: "UTF-8", otherwise Windows Latin-1 for a text beginning
// with "Win" and Mac Roman for one beginning with "Mac" (letter case ignored).
platform::Encoding encodingOfChoice(const QString &choice);

struct TextImportReport {
    int taken = 0;
    globalsModule::RejectedLines skipped;   // "Zeile 3: leer", ...
};

// The most fields a student line may have.
inline constexpr int MaxStudentFields = 16;

// Adds one `Schueler` row per line to the year group, in one transaction. The student on
// line k (counted from 1) gets the number MAX(SchNummer) + k, also when an earlier line was
// skipped. A line without fields (empty or blank) and a line with more than 16 fields are
// skipped, and so is a line with a field beyond the field limit; control characters are taken
// out of every field. No answer when the transaction was rolled back ("Datenbankfehler: "
// shown) and when no line could be taken (the file named by `path` is reported; nothing is written).
std::optional<TextImportReport> importStudentLines(platform::Database &db, const QString &yearGroup,
                                                   const QStringList &lines, const QString &path = QString());

// The report shown after an import: how many students were taken, and the lines skipped
// (how many, the first few with their reason).
QString importReportText(const TextImportReport &report);

// The whole import behind "Daten laden" with the text option: the user chooses the file
// ("Wählen Sie die Schülerdaten"), which is read in the chosen encoding (CR, LF and CRLF all
// end a line) and imported into the year group; the report is shown. Nothing happens when
// the user cancels; a file that cannot be read, is too large or is no text is reported and
// nothing is written.
bool ImportDat(platform::Database &db, const QString &yearGroup, const QString &encodingChoice);

} // namespace yeargroups
