// The master-data window's print buttons: the subject, teacher and course lists, and the
// participant list of the chosen course, through the print cycle.

#include "windows/masterdata/lefaklaku.h"

#include "core/globals.h"
#include "platform/database.h"
#include "printing/master_data_inputs.h"
#include "printing/window_printouts.h"
#include "widgets/autolistbox.h"
#include "windows/print/print_cycle.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Turns the print buttons into printouts and hands them to the print cycle. PrintIt gathers the
// sort orders and list rows from the window and lets the kind number select the printout, while
// KursListe_Action prints the participants of the selected course. rowsOf supplies two columns of
// a list as pairs, in the order shown on screen.
QList<QPair<QString, QString>> rowsOf(const Autolistbox &list, int first, int second)
{
    QList<QPair<QString, QString>> rows;
    for (int row = 0; row < list.listCount(); ++row)
        rows.append({list.cell(row, first), list.cell(row, second)});
    return rows;
}

} // namespace

void LeFaKlaKu::PrintIt(int kind)
{
    // The handle is dereferenced for PrintRun below, so this test has to come first.
    if (!globalsModule::KurseDB)
        return;
    masterdatalists::ListInputs inputs;
    inputs.subjectOrder = FaecherOrdnung()->currentText();
    inputs.teacherOrder = LehrerOrdnung()->currentText();
    inputs.courseOrder = OrdnungKurs()->currentText();
    inputs.subjectRows = rowsOf(*FaecherList(), 1, 2);
    inputs.courseRows = rowsOf(*KurseList(), 2, 3);
    const PrintRun run{*globalsModule::KurseDB, context_};
    // A kind that yields no printout ends here without a message.
    if (const std::optional<Drucken1::Printout> printout = masterdatalists::printoutOfKind(kind, run, inputs))
        printcycle::run(*printout, CheckPreviewL()->isChecked());
}

void LeFaKlaKu::KursListe_Action()
{
    const int row = KurseList()->listIndex();
    if (row < 0 || !globalsModule::KurseDB)
        return;
    const PrintRun run{*globalsModule::KurseDB, context_};
    // The preview argument is fixed to true here, whatever CheckPreviewL says.
    printcycle::run(windowprintouts::participantLists(run, {KurseList()->cell(row, 0).toInt()}, 0, QString()), true);
}

// Call this once for each window: a second call would connect the buttons again, and one click
// would print twice.
void LeFaKlaKu::connectPrintButtons()
{
    const std::pair<QPushButton *, int> buttons[] = {{Dru131(), 1}, {Dru12(), 2}, {Dru1(), 3}, {Dru1321(), 5}, {Dru11(), 7}};
    // The kind is copied by an explicit initialiser, because before C++20 a lambda cannot capture
    // a structured binding directly.
    for (const auto &[button, kind] : buttons)
        connect(button, &QPushButton::clicked, this, [this, kind = kind] { PrintIt(kind); });
    connect(KursListe(), &QPushButton::clicked, this, &LeFaKlaKu::KursListe_Action);
}
