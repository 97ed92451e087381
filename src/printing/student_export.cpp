/*
 * Builds the export as one text in memory, encodes it as a whole and writes the bytes under a name
 * made from the year group. The encoding comes in as a parameter, which `exportEncoding` can
 * derive from the popup's text.
 */
#include "printing/student_export.h"

#include "platform/files.h"
#include "platform/safe_file_names.h"

namespace studentlists {

platform::Encoding exportEncoding(const QString &popupText)
{
    return popupText.startsWith(QLatin1String("Win"), Qt::CaseInsensitive) ? platform::Encoding::WindowsLatin2
                                                                            : platform::Encoding::MacCentralEurope;
}

// The header and the rows test the ticked columns in the same order, and both must change together
// or values land under the wrong heading. With class and e-mail ticked a row has four fields with
// three tabs between them.
QByteArray exportBytes(platform::Database &db, const QList<int> &students, const DataColumns &columns,
                       platform::Encoding encoding)
{
    const QChar tab = QLatin1Char('\t');
    QString header = QStringLiteral("Name\tVorname");
    if (columns[ClassColumn])
        header += QStringLiteral("\tKlasse");
    if (columns[BirthdayColumn])
        header += QStringLiteral("\tGeburtstag");
    if (columns[TelephoneColumn])
        header += QStringLiteral("\tTelefon");
    if (columns[EmailColumn])
        header += QStringLiteral("\tE-Mail");
    QString text = header + QLatin1Char('\r');
    // Room for about 64 characters per student, only to save reallocations; longer lines still
    // fit.
    text.reserve(students.size() * 64);
    for (const std::optional<Student> &student : studentlists::students(db, students)) {
        if (!student)
            continue;
        QString line = student->surname + tab + student->firstName;
        if (columns[ClassColumn])
            line += tab + student->schoolClass;
        if (columns[BirthdayColumn])
            line += tab + student->birthday;
        if (columns[TelephoneColumn])
            line += tab + student->telephone;
        if (columns[EmailColumn])
            line += tab + student->email;
        text += line + QLatin1Char('\r');
    }
    return platform::encodeText(text, encoding);
}

QString exportFileName(const QString &yearGroup)
{
    return platform::safeFileName(QStringLiteral("Daten ") + yearGroup + QStringLiteral(".xls"));
}

QString writeExport(platform::Database &db, const QString &folder, const QString &yearGroup, const QList<int> &students,
                    const DataColumns &columns, platform::Encoding encoding)
{
    const QString path = platform::childPath(folder, exportFileName(yearGroup));
    return platform::writeBinaryFile(path, exportBytes(db, students, columns, encoding)) ? path : QString();
}

} // namespace studentlists
