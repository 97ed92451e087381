// The subjects tab: the subject list and form, the year group's subject list, duplicate
// codes, the subject file and the change of a subject code.

#include "lefaklaku.h"

#include "catalogue_files.h"
#include "code_changes.h"
#include "core/globals.h"
#include "platform/database.h"
#include "questions.h"
#include "settings/confirmations.h"
#include "subject_records.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QToolButton>

using namespace masterdata;

// Keeps the subject list and its form together and runs the actions on whole sets of subjects:
// deleting, removing duplicate codes, file export and import, and adding to the year group's list.
// Selecting a row leads to FaecherList_Change, which loads the subject by the number in column 0;
// column 1 supplies the codes for the set actions. The area in the context decides which kind of
// subject is listed. Refills block the list's signals, so a method that wants an empty form has to
// call ClearFach itself.
void LeFaKlaKu::FaecherList_Open()
{
    FachlistUpdate();
}

// A refill leaves the form as it is: the list's selection change is not followed.
void LeFaKlaKu::FachlistUpdate()
{
    const QSignalBlocker quiet(FaecherList());
    if (globalsModule::KurseDB)
        fillSubjectList(db(), *FaecherList(), subjectKindOfArea(context_.area));
}

void LeFaKlaKu::ClearFach()
{
    for (QLineEdit *field : {FachKuerzel(), FachZusatz(), FachName()})
        field->clear();
    FachNummer()->clear();
}

void LeFaKlaKu::FaecherList_Change()
{
    const int row = FaecherList()->listIndex();
    // Losing the selection empties the form, whereas a number that leads to no subject leaves it
    // as it was.
    if (row < 0) {
        ClearFach();
        return;
    }
    const auto subject = loadSubject(db(), int(platform::leadingInteger(FaecherList()->cell(row, 0))));
    if (!subject)
        return;
    FachNummer()->setText(QString::number(subject->number));
    FachKuerzel()->setText(subject->code);
    FachZusatz()->setText(subject->addition);
    FachOrt()->setText(subject->place);
    const QString caption = subjectKindCaption(subject->kind);
    // A kind without a caption keeps the text already on the button.
    if (!caption.isEmpty())
        Fachart()->setText(caption);
    FachName()->setText(subject->name);
    FachLoeschen()->setEnabled(true);
    FachSpeichern()->setEnabled(true);
}

// With the number emptied, the form no longer refers to a stored subject, and deleting is disabled
// until a row is loaded.
void LeFaKlaKu::FachNeu_Action()
{
    ClearFach();
    FachKuerzel()->setFocus();
    FachLoeschen()->setEnabled(false);
    FachSpeichern()->setEnabled(true);
}

// The order of entries matters, as PopupWahl_Change goes by position: row 0 lists all subjects,
// row 1 those of the area's kind. An area other than 1 or 2 offers just the first.
void LeFaKlaKu::PopupWahl_Open()
{
    PopupWahl()->clear();
    PopupWahl()->addItem(QStringLiteral("alle"));
    if (context_.area == 1)
        PopupWahl()->addItem(QStringLiteral("Neigungskursbezeichnungen"));
    else if (context_.area == 2)
        PopupWahl()->addItem(QStringLiteral("Fächer mit Förderbedarf"));
}

void LeFaKlaKu::PopupWahl_Change()
{
    if (globalsModule::KurseDB) {
        const QSignalBlocker quiet(FaecherList());
        const int row = PopupWahl()->currentIndex();
        // The index is -1 while the box is empty or nothing is chosen; the list is then emptied.
        if (row >= 0)
            fillSubjectList(db(), *FaecherList(), row == 0 ? QString() : subjectKindOfArea(context_.area));
        else
            FaecherList()->deleteAllRows();
    }
    if (context_.area == 1)
        st(42)->setText(QStringLiteral("Ausgewählte Neigungskurs-fächer"));
    else if (context_.area == 2)
        st(42)->setText(QStringLiteral("Ausgewählte Förder-fächer"));
    Fachart()->setText(subjectKindCaption(subjectKindOfArea(context_.area)));
}

void LeFaKlaKu::Fachart_Open()
{
    QMenu *menu = Fachart()->menu();
    menu->clear();
    const QString caption = subjectKindCaption(subjectKindOfArea(context_.area));
    if (!caption.isEmpty())
        menu->addAction(caption);
}

void LeFaKlaKu::Fachart_Action(QAction *row)
{
    Fachart()->setText(row->text());
}

void LeFaKlaKu::FachSpeichern_Action()
{
    if (!CheckMandatoryFields({FachKuerzel(), FachName()}, {QStringLiteral("Fachkürzel"), QStringLiteral("Fachname")}))
        return;
    const SubjectForm form{FachNummer()->text(), FachName()->text(), FachKuerzel()->text(), Fachart()->text(),
                           FachZusatz()->text(), FachOrt()->text()};
    // The codes in the list go along with the form. If saving reports false, the list is not
    // refilled and the input stays for correction.
    if (!saveSubject(db(), form, listCells(FaecherList(), 1, false)))
        return;
    FachlistUpdate();
}

void LeFaKlaKu::FachLoeschen_Action()
{
    if (!DateiverwaltungUa::ConfirmDelete(QStringLiteral(" Fächer")))
        return;
    deleteSubjects(db(), chosenNumbers(FaecherList()));
    // The refill that follows is silent, so without this call the form would go on showing the
    // deleted subject.
    ClearFach();
    FachlistUpdate();
}

void LeFaKlaKu::BevelButton1_Action()
{
    // In the support area the chosen subjects join the support list, as the caption there says.
    const QString kind = context_.area == 2 ? QStringLiteral("F") : QStringLiteral("N");
    appendToYearGroupList(db(), context_, kind, listCells(FaecherList(), 1, true));
}

void LeFaKlaKu::PushButton4_Action()
{
    if (!DateiverwaltungUa::ConfirmDelete(QStringLiteral(" identische Kürzel")))
        return;
    const QStringList codes = listCells(FaecherList(), 1, false);
    // The set reduces repeated codes to one each: "D", "D", "M" becomes "D" and "M".
    removeDuplicateCodes(db(), QSet<QString>(codes.cbegin(), codes.cend()));
    FachlistUpdate();
}

void LeFaKlaKu::Fachexport_Action()
{
    const QString path = fileToWrite(QStringLiteral("Fachkürzel.txt"));
    // An empty path means no file was chosen, and nothing is written.
    if (!path.isEmpty())
        exportSubjectFile(db(), path, context_.area);
}

void LeFaKlaKu::Fachimport_Action()
{
    if (!DateiverwaltungUa::ConfirmImport(QStringLiteral("Fächer")))
        return;
    const QString path = textFileToRead();
    // The kind of the imported subjects comes from the first check box, not from the area: ticked
    // gives "N", unticked "F".
    if (!path.isEmpty())
        importSubjectFile(db(), path, CheckBox1(0)->isChecked() ? QStringLiteral("N") : QStringLiteral("F"));
    // Once the import is confirmed, the list is refilled and the form cleared even if no file was
    // picked.
    FachlistUpdate();
    ClearFach();
}

void LeFaKlaKu::aendern1_Action()
{
    // The first code is read from the form field as it stands, including edits not yet saved, and
    // not from the selected row.
    changeSubjectCode(db(), context_, FachKuerzel()->text(), Fach2()->text());
}
