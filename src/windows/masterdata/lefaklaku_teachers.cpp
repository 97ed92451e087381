// The teachers tab: the teacher list and form, the teacher file and the change of a teacher code.

#include "lefaklaku.h"

#include "catalogue_files.h"
#include "code_changes.h"
#include "core/globals.h"
#include "platform/database.h"
#include "questions.h"
#include "settings/confirmations.h"
#include "teacher_records.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace masterdata;

namespace {

void clearFields(const QList<QLineEdit *> &fields)
{
    for (QLineEdit *field : fields)
        field->clear();
}

} // namespace

void LeFaKlaKu::LehrerList_Open()
{
    LehrerListUpdate();
}

// Without KurseDB the list keeps its rows, but the form is emptied in either case. Clearing the
// number matters: saveTeacher takes an empty number for a new teacher, so a save after a refresh
// inserts instead of overwriting the teacher shown before.
void LeFaKlaKu::LehrerListUpdate()
{
    if (globalsModule::KurseDB)
        fillTeacherList(db(), *LehrerList(), Archiv);
    LehrerNummer()->clear();
    clearFields({LehrerKuerzel(), LehrerTitel(), LehrerName(), LehrerVorname(), LehrerAnrede()});
}

void LeFaKlaKu::LehrerList_Change()
{
    const int row = LehrerList()->listIndex();
    if (row < 0) {
        LehrerNummer()->clear();
        clearFields({LehrerKuerzel(), LehrerTitel(), LehrerName(), LehrerVorname(), LehrerAnrede()});
        return;
    }
    // Column 0 holds the number as fillTeacherList wrote it. The record is read again because the
    // list has neither title nor salutation.
    const auto teacher = loadTeacher(db(), int(platform::leadingInteger(LehrerList()->cell(row, 0))));
    if (!teacher)
        return;
    LehrerNummer()->setText(teacher->number);
    LehrerKuerzel()->setText(teacher->code);
    LehrerTitel()->setText(teacher->title);
    LehrerName()->setText(teacher->surname);
    LehrerVorname()->setText(teacher->firstName);
    LehrerAnrede()->setText(teacher->salutation);
    LehrerLoeschen()->setEnabled(true);
    LehrerSpeichern()->setEnabled(true);
}

// Writes nothing yet: the emptied number makes the next save an insert. Deleting stays off until
// LehrerList_Change shows a stored teacher.
void LeFaKlaKu::LehrerEinfuegen_Action()
{
    clearFields({LehrerKuerzel(), LehrerAnrede(), LehrerTitel(), LehrerName(), LehrerVorname()});
    LehrerNummer()->clear();
    LehrerKuerzel()->setFocus();
    LehrerLoeschen()->setEnabled(false);
    LehrerSpeichern()->setEnabled(true);
}

void LeFaKlaKu::LehrerSpeichern_Action()
{
    if (!CheckMandatoryFields({LehrerKuerzel(), LehrerName()}, {QStringLiteral("Lehrerkürzel"), QStringLiteral("Lehrername")}))
        return;
    // TeacherForm is filled by position and its six members are all strings, so a swapped order
    // would still compile and store values in the wrong columns.
    const TeacherForm form{LehrerNummer()->text(), LehrerKuerzel()->text(), LehrerAnrede()->text(),
                           LehrerTitel()->text(),  LehrerName()->text(),    LehrerVorname()->text()};
    if (saveTeacher(db(), form) != Outcome::NotRun)   // a teacher that is gone leaves list and form
        LehrerListUpdate();
}

void LeFaKlaKu::LehrerLoeschen_Action()
{
    if (!DateiverwaltungUa::ConfirmDelete(QStringLiteral(" der Lehrer")))
        return;
    deleteTeachers(db(), chosenNumbers(LehrerList()));
    // Runs after a failed delete too, so that the list shows what is really stored.
    LehrerListUpdate();
}

void LeFaKlaKu::LehrerImport_Action()
{
    if (!DateiverwaltungUa::ConfirmImport(QStringLiteral("Lehrer")))
        return;
    const QString path = textFileToRead();
    // A cancelled dialog gives an empty path, which is sorted out before the file name is checked.
    if (path.isEmpty() || refusedTeacherFileName(path))
        return;
    importTeacherFile(db(), path, teacherFileEncoding(PopCode()->currentText()));
    LehrerListUpdate();
}

void LeFaKlaKu::Lehrerexport_Action()
{
    const QString path = fileToWrite(QStringLiteral("Lehrer.txt"));
    if (!path.isEmpty())
        exportTeacherFile(db(), path);
}

void LeFaKlaKu::LehrerAendern_Action()
{
    // A change that did not run leaves list and form as they are; a rolled-back one still
    // refreshes both.
    if (changeTeacherCode(db(), von()->text(), nach()->text()) != Outcome::NotRun)
        LehrerListUpdate();
}
