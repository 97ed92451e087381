#pragma once

#include "platform/text_files.h"
#include "printing/student_list_data.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The spreadsheet export of the selected students: a tab-separated text file "Daten " + year
// group + ".xls" with a header line and one line per student (surname, first name and the
// ticked columns class, birthday, telephone, e-mail, always in this order); every line ends
// in one CR; Windows Latin 2 or Mac Central European Roman, no byte-order mark.
namespace studentlists {

// The export's encoding for the text of the character-set popup: Windows Latin 2 when it
// begins with "Win" (any case), else Mac Central European Roman.
platform::Encoding exportEncoding(const QString &popupText);

// The file's bytes. Students without a record are left out; the header always carries the
// ticked columns.
QByteArray exportBytes(platform::Database &db, const QList<int> &students, const DataColumns &columns,
                       platform::Encoding encoding);

// "Daten " + the year group + ".xls", made safe so that the file stays in its folder.
QString exportFileName(const QString &yearGroup);

// Writes the export into the folder, replacing a file of that name; the path written, or an
// empty text when the file could not be written.
QString writeExport(platform::Database &db, const QString &folder, const QString &yearGroup, const QList<int> &students,
                    const DataColumns &columns, platform::Encoding encoding);

} // namespace studentlists
