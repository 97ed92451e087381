/*
 * Cuts a text out of the notes of one year group's students. The string function decides what each
 * note becomes; the database function walks the rows, writes back the shortened notes and counts
 * them, all inside one transaction.
 */
#include "note_text_removal.h"

#include "core/database_errors.h"
#include "platform/database.h"
#include "platform/transaction.h"

namespace studentrecords {

QString withoutFirstOccurrence(const QString &note, const QString &text)
{
    if (text.isEmpty())
        return note;
    const qsizetype position = note.indexOf(text, 0, Qt::CaseInsensitive);
    if (position < 0)
        return note;
    // With the note "Brille neu" and the text "BRILLE" the position is 0 and " neu" is left, its
    // leading space included.
    return note.left(position) + note.mid(position + text.size());
}

int removeTextFromNotes(platform::Database &db, const QString &yearGroup, const QString &text)
{
    platform::Transaction block(db);
    int changed = 0;
    auto notes = db.select(QStringLiteral("SELECT rowid, Notiz FROM Schueler WHERE Jahrgang = ?"), {yearGroup});
    for (; notes && !notes->eof(); notes->moveNext()) {
        const QString note = notes->text(QStringLiteral("Notiz"));
        const QString shortened = withoutFirstOccurrence(note, text);
        // Cutting a non-empty text makes the note shorter, so equal lengths mean nothing was
        // found; such a note is neither written nor counted.
        if (shortened.size() == note.size())
            continue;
        db.updateRecord(QStringLiteral("Schueler"), notes->rowid(), {{QStringLiteral("Notiz"), shortened}});
        ++changed;
    }
    return commitOrReport(block) ? changed : -1;
}

} // namespace studentrecords
