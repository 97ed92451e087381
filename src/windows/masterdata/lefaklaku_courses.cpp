// The courses tab: the course list and form, saving and deleting courses, the class boxes,
// the class search and the transfer into the second half-year.

#include "lefaklaku.h"

#include "core/class_mask.h"
#include "core/globals.h"
#include "core/name_lookups.h"
#include "course_records.h"
#include "course_transfer.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "questions.h"
#include "settings/confirmations.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/course_list_filler.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolButton>

using namespace masterdata;

namespace {

// Shows the courses in a list, copies the picked one into a form and writes the form back. Picking
// a row leads to KursUpdate, which empties the form, loads the course by its number and fills the
// fields; the number kept in KursNummer goes back with a save. The classes of a course travel as a
// string of '1' and '0', one character for each tick box in order. Refills of the list block its
// signals, so the form stays untouched by them. Both transfers go ahead only while the context
// stands in half-year 1 and the user has agreed.
const QString SecondHalfYearHint = QStringLiteral(
    "Für das neue Schuljahr bitte die Jahrgangsdatei in 'Jahrgangsdaten' in das neue Schuljahr üertragen.");

// The start time as typed: empty while the masked field holds no digit.
QString typedTime(const QLineEdit *field)
{
    // An empty masked field still returns the mask's fixed point as its text, so a test for an
    // empty string would not do. Looking for a digit turns "." into an empty time, while a partly
    // typed "08." is passed on as it is.
    const QString text = field->text();
    for (QChar character : text) {
        if (character.isDigit())
            return text;
    }
    return QString();
}

// The start time's input form: two digits, a point, two digits.
const QString TimeMask = QStringLiteral("99\\.99;_");

// Shows the stored time. A time in another form (as other windows or older data may hold it) is
// shown without the input form, which would otherwise rewrite it; clearing the form restores it.
void showTime(QLineEdit *field, const QString &stored)
{
    // The group is optional so that an empty time also counts as fitting the form: "" and "08.15"
    // get the mask, "8.15" or "8:15" are shown without it.
    static const QRegularExpression masked(QStringLiteral("^(\\d\\d\\.\\d\\d)?$"));
    // The mask is set before the text, because a mask left over from the previous course would
    // reshape the new value.
    field->setInputMask(masked.match(stored).hasMatch() ? TimeMask : QString());
    field->setText(stored);
    field->home(false);
}

bool confirmTransfer(const QString &message, const QString &explanation)
{
    return confirmAction(message, explanation, QStringLiteral("Übertragen"));
}

} // namespace

void LeFaKlaKu::KurseList_Open()
{
    KursListUpdate();
}

void LeFaKlaKu::KursListUpdate()
{
    if (!globalsModule::KurseDB)
        return;
    // Refilling changes the selection, and a signal from that would reach KurseList_Change and
    // load a course over unsaved input.
    const QSignalBlocker quiet(KurseList());   // the form keeps what it shows
    globalsModule::OrdneKurse(*KurseList(), 5, context_.kind, context_.subjectCodesOfKind(context_.area == 1 ? "N" : "F"),
                              context_.yearGroup, context_.halfYearKey);
}

void LeFaKlaKu::KurseList_Change()
{
    KursUpdate();
}

void LeFaKlaKu::ClearKursdata()
{
    KursNummer()->clear();
    KursJahrgang()->setText(QStringLiteral("Jahrg ") + context_.yearGroup);
    Fachkurz1()->setText(QString());
    // The time field is left out of this loop because it needs showTime, which also puts back the
    // input mask that an oddly written time had removed.
    for (QLineEdit *field : {KursNr(), KursLehrer(), KursFach(), KursLehrername(), KursTag()})
        field->clear();
    showTime(Kurszeit(), QString());
    // Every box, also the hidden ones: a saved mask never carries the ticks of another course.
    for (int slot = 0; slot < globalsModule::ClassMaskLength; ++slot)
        Klass(slot)->setChecked(false);
}

// Without a selected row the form stays as it is. If the number in the row no longer leads to a
// course, the form is left cleared, since clearing comes before loading.
void LeFaKlaKu::KursUpdate()
{
    const int row = KurseList()->listIndex();
    if (row < 0)
        return;
    ClearKursdata();
    const auto course = loadCourse(db(), int(platform::leadingInteger(KurseList()->cell(row, 0))));
    if (!course)
        return;
    // The number is also published in a global, so it changes with each course loaded here.
    globalsModule::KursNumber = course->number;
    const QString subjectName = globalsModule::Fachname(course->subject);
    KursNummer()->setText(QString::number(course->number));
    KursJahrgang()->setText(course->yearGroup);
    Kursart()->setText(courseKindText(course->kind, subjectName));
    // Only the first two characters are shown, so "Montag" appears as "Mo".
    KursTag()->setText(course->day.left(2));
    showTime(Kurszeit(), course->time);
    FachOrt1()->setText(course->place);
    Fachkurz1()->setText(course->subject);
    KursNr()->setText(course->label);
    KursZusatz()->setText(course->extra);
    KursLehrer()->setText(course->teacher);
    KursLehrername()->setText(globalsModule::lehrername(course->teacher));
    KursFach()->setText(subjectName);
    // Position in the mask equals the box's slot: "0110" ticks slots 1 and 2. A shorter mask
    // leaves the remaining boxes unticked, as ClearKursdata set them, and characters beyond the
    // last box are ignored.
    for (int position = 0; position < course->classMask.size() && position < globalsModule::ClassMaskLength; ++position)
        Klass(position)->setChecked(course->classMask.at(position) == QLatin1Char('1'));
    Kursloeschen()->setEnabled(true);
    KursSpeichern()->setEnabled(true);
}

// Clearing empties the course number, so the next save adds a course. Deleting stays disabled
// until KursUpdate has loaded one.
void LeFaKlaKu::KursNeu_Action()
{
    ClearKursdata();
    Kursloeschen()->setEnabled(false);
    KursSpeichern()->setEnabled(true);
}

void LeFaKlaKu::Fachkurz1_Open()
{
    FachEintrag();
}

void LeFaKlaKu::FachEintrag()
{
    // The button must already have a menu attached; it is only refilled here, so the entries
    // follow the current area and context.
    QMenu *menu = Fachkurz1()->menu();
    menu->clear();
    // The blank entry lets the user take a subject code away again, as Fachkurz1_Action copies the
    // entry's text unchanged.
    menu->addAction(QString());
    for (const QString &code : context_.area == 1 ? context_.electiveCodes : context_.supportCodes)
        menu->addAction(code);
}

void LeFaKlaKu::Fachkurz1_Action(QAction *row)
{
    Fachkurz1()->setText(row->text());
}

// Builds the counterpart of what KursUpdate reads: always ClassMaskLength characters, with '0' for
// each unticked box, hidden ones included.
QString LeFaKlaKu::classMaskOfBoxes() const
{
    QString mask;
    for (int slot = 0; slot < globalsModule::ClassMaskLength; ++slot)
        mask += Klass(slot)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return mask;
}

void LeFaKlaKu::KursSpeichern_Action()
{
    if (!CheckMandatoryFields({Hjahr()}, {QStringLiteral("Halbjahr")}))
        return;
    // The values are matched to the fields of CourseForm by position and are all strings, so a
    // swapped pair could go unnoticed by the compiler.
    const CourseForm form{KursNummer()->text(), Fachkurz1()->text(), KursNr()->text(),       KursLehrer()->text(),
                          Kursart()->text(),     FachOrt1()->text(),  KursTag()->text(),      typedTime(Kurszeit()),
                          KursZusatz()->text(),  classMaskOfBoxes()};
    // The form takes the new course's number, so saving again changes it instead of adding a twin.
    if (const auto number = saveCourse(db(), form, context_))
        KursNummer()->setText(QString::number(*number));
    // The list is refreshed even when nothing was saved; the form keeps its input either way.
    KursListUpdate();
}

void LeFaKlaKu::Kursloeschen_Action()
{
    if (!DateiverwaltungUa::ConfirmDelete(QStringLiteral(" die Kurse")))
        return;
    deleteCourses(db(), chosenNumbers(KurseList()));
    KursListUpdate();
}

// Ticks one box for each class of the year group and unticks none: with three classes, slots 0 to
// 2.
void LeFaKlaKu::PushButton1_Action()
{
    for (int slot = 0; slot < context_.classes.size() && slot < globalsModule::ClassMaskLength; ++slot)
        Klass(slot)->setChecked(true);
}

void LeFaKlaKu::KlassSuch1_Action()
{
    QList<int> numbers;
    for (const QString &cell : listCells(KurseList(), 0, false))
        numbers.append(int(platform::leadingInteger(cell)));
    // The masks are rebuilt in the database; boxes already shown in the form change only when the
    // course is loaded again.
    rebuildClassMasks(db(), numbers, context_.yearGroup);
}

void LeFaKlaKu::KursEinrichten_Action()
{
    if (!confirmTransfer(QStringLiteral("Sollen die Kursdaten und Schülerzuordnungen wirklich in das 2. Halbjahr übertragen "
                                        "werden?"),
                         QStringLiteral("Vorhandene Daten werden überschrieben.")))
        return;
    // In any other half-year the user gets only the hint about the new school year, and nothing is
    // copied.
    if (context_.halfYear != 1) {
        platform::dialogs().message(SecondHalfYearHint);
        return;
    }
    if (transferAllCourses(db(), context_))
        platform::dialogs().message(QStringLiteral("Die Kurse wurden übertragen."));
}

void LeFaKlaKu::KursEinrichten1_Action()
{
    if (context_.halfYear != 1) {
        platform::dialogs().message(SecondHalfYearHint);
        return;
    }
    if (!confirmTransfer(QStringLiteral("Sollen die Kursdaten und Schülerzuordnungen der ausgewählten Kurse in das 2. "
                                        "Halbjahr übertragen werden?"),
                         QStringLiteral("Achtung! Eventuell vorhandene Kurse werden überschrieben.")))
        return;
    // Works on the chosen rows alone, and success is reported only if the transfer returns true.
    if (transferSelectedCourses(db(), context_, chosenNumbers(KurseList())))
        platform::dialogs().message(QStringLiteral("Die Kurse wurden übertragen."));
}
