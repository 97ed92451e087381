// The classes tab: the class list and form, the classes from the students' data, the order
// letters, the new school year and the change of a class name in the students' data.

#include "lefaklaku.h"

#include "class_records.h"
#include "code_changes.h"
#include "core/globals.h"
#include "core/name_lookups.h"
#include "platform/database.h"
#include "questions.h"
#include "settings/confirmations.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace masterdata;

namespace {

// The popup's rows: an empty row and the letters "a" to "z".
constexpr int LetterRows = 27;

} // namespace

void LeFaKlaKu::KlassLibo_Open()
{
    KlasslistUpdate();
}

void LeFaKlaKu::KlasslistUpdate()
{
    Autolistbox *list = KlassLibo();
    const QSignalBlocker quiet(list);   // the form keeps what it shows
    // Emptied before the database test, so without a database the list is blank instead of showing
    // old rows.
    list->deleteAllRows();
    if (!globalsModule::KurseDB)
        return;
    QList<QStringList> rows;
    // The cells follow the list's headings. The number goes into column 0, which is set to width
    // 0, and KlassLibo_Change() reads it back from there as the key of the class.
    for (const StoredClass &stored : classesOfYearGroup(db(), context_.yearGroup))
        rows.append({QString::number(stored.number), stored.shortName, stored.tutor});
    list->addRows(std::move(rows));
}

// Leaves PopupID and the buttons alone, so a new class starts with the letter that was last shown.
void LeFaKlaKu::ClearKlass()
{
    KlasID()->clear();
    for (QLineEdit *field : {KlasNam(), Tut1(), Tut1Lang()})
        field->clear();
}

void LeFaKlaKu::KlassLibo_Change()
{
    const int row = KlassLibo()->listIndex();
    if (row < 0)
        return;
    // Cleared before loading: if the class is no longer found, the form stays empty instead of
    // showing the previous class under the new selection.
    ClearKlass();
    const auto stored = loadClass(db(), int(platform::leadingInteger(KlassLibo()->cell(row, 0))), context_.yearGroup);
    if (!stored)
        return;
    KlasID()->setText(QString::number(stored->number));
    KlasNam()->setText(stored->shortName);
    // A letter outside "a" to "z" is shown as an extra row, so saving the class keeps it.
    QComboBox *letters = PopupID();
    // Drops the extra row of the class shown before, so at most one such row exists and the search
    // below sees the fixed rows alone.
    while (letters->count() > LetterRows)
        letters->removeItem(LetterRows);
    if (!stored->letter.isEmpty()) {
        // Row 0 is the empty one, so "c" is found at row 3. The match is case-sensitive: "B" is
        // not found, is appended as row 27 and selected there.
        int letterRow = letters->findText(stored->letter.left(1), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (letterRow < 0) {
            letters->addItem(stored->letter);
            letterRow = letters->count() - 1;
        }
        letters->setCurrentIndex(letterRow);
    } else {
        letters->setCurrentIndex(0);
    }
    Tut1()->setText(stored->tutor);
    Tut1Lang()->setText(globalsModule::lehrername(stored->tutor));
    KlasLoesch()->setEnabled(true);
    KlasSpeichern()->setEnabled(true);
}

void LeFaKlaKu::KlasNeu_Action()
{
    ClearKlass();
    KlasLoesch()->setEnabled(false);
    KlasSpeichern()->setEnabled(true);
}

void LeFaKlaKu::KlasSpeichern_Action()
{
    if (!CheckMandatoryFields({KlasNam()}, {QStringLiteral("Klassenbezeichnung")}))
        return;
    // Tut1Lang is left out: it shows a name looked up from the tutor entry.
    const ClassForm form{KlasID()->text(), KlasNam()->text(), PopupID()->currentText(), Tut1()->text()};
    saveClass(db(), form, context_.yearGroup, KlassLibo()->listCount());
    KlasslistUpdate();
}

void LeFaKlaKu::KlasLoesch_Action()
{
    if (!DateiverwaltungUa::ConfirmDelete(QStringLiteral(" die Klasse ")))
        return;
    // Deletes the classes chosen in the list, which may be several, whatever class the form shows.
    deleteClasses(db(), chosenNumbers(KlassLibo()));
    KlasslistUpdate();
}

void LeFaKlaKu::KlLesen_Action()
{
    classesFromStudents(db(), context_.yearGroup);
    KlasslistUpdate();
}

void LeFaKlaKu::PushButton3_Action()
{
    if (!confirmAction(QStringLiteral("Sollen die Ordnungsbuchstaben neu eingetragen werden?"), QString(),
                       QStringLiteral("Eintragen")))
        return;
    // The list needs no refill, since its rows hold number, name and tutor but not the letter.
    numberClassLetters(db(), context_.yearGroup);
}

void LeFaKlaKu::KlasPlus1_Action()
{
    if (!confirmAction(QStringLiteral("Soll die Klassenstufe wirklich bei allen Schülern geändert werden?"),
                       QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden."), QStringLiteral("Ändern")))
        return;
    raiseClassLevels(db(), context_.yearGroup);
    KlasslistUpdate();
}

void LeFaKlaKu::aendern_Action()
{
    changeClassName(db(), context_.yearGroup, klasse1()->text(), klasse2()->text());
}
