/*
 * Fills the course-import window from the current working context and turns a click on one of its
 * transfer buttons into an import run. The constructor has CreateControls build the controls
 * first, because connecting the buttons and loading the texts both use the pointers and the button
 * map it fills. The context is copied once on opening, so later imports work with that copy even
 * if another year group becomes current meanwhile.
 */
#include "wpladen.h"

#include "core/globals.h"
#include "imports/choice_area_import.h"
#include "platform/database.h"
#include "platform/single_window.h"
#include "settings/subject_lists.h"
#include "widgets/auto_button.h"
#include "widgets/window_placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

WPLaden *WPLaden::instance()
{
    return SingleWindow<WPLaden>::get([] {
        auto *window = new WPLaden;
        window->show();
        return window;
    });
}

void WPLaden::showWindow()
{
    globalsModule::bringToFront(*instance());
}

WPLaden::WPLaden()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WPLaden"));
    CreateControls();
    // The map key is captured by value, so each button still passes its own index when it is
    // clicked long after the loop has ended.
    for (auto it = Blockung_.cbegin(); it != Blockung_.cend(); ++it) {
        const int index = it.key();
        connect(it.value(), &QPushButton::clicked, this, [this, index] { Blockung_Action(index); });
    }
    connect(Ausgang11_, &AutoButton::Action, this, &WPLaden::Ausgang11_Action);
    Event_Open();
}

WPLaden::~WPLaden() = default;

void WPLaden::Event_Open()
{
    // The year group's subject lists are read afresh, so the copy below holds what is stored.
    if (globalsModule::KurseDB && !globalsModule::Jhrg.isEmpty()) {
        const auto row = globalsModule::KurseDB->select(
            QStringLiteral("SELECT rowid, * FROM Jahrgaenge WHERE Jahrgang = ?"), {globalsModule::Jhrg});
        // After a failed read or without a record for the year group, the subject box stays empty.
        if (row && !row->eof()) {
            WP_->setPlainText(row->text(QStringLiteral("JahrgFaecherN")));
            DateiverwaltungUa::Fachfolgen(*row);
        }
    }
    context_ = WorkingContext::current();
    JgBezeichnung_->setText(context_.yearGroup);
    JgBezeichnung2_->setText(context_.halfYearKey);
    globalsModule::WindowToCenter(*this);
}

void WPLaden::Blockung_Action(int index)
{
    if (!globalsModule::KurseDB)
        return;
    // Button 1 passes the state of boxes 1 and 2, every other button that of boxes 3 and 4.
    const QVector<coursechoice::ChoiceBlock> transfers = coursechoice::transfersOfButton(
        index, index == 1 ? CheckBox(1)->isChecked() : CheckBox(3)->isChecked(),
        index == 1 ? CheckBox(2)->isChecked() : CheckBox(4)->isChecked());
    coursechoice::ChoiceImport request{{context_.yearGroup, context_.halfYearKey}, JgBezeichnung1_->text().trimmed()};
    coursechoice::runChoiceImport(*globalsModule::KurseDB, BlockenDB, transfers, request);
}

void WPLaden::Ausgang11_Action()
{
    close();
}

void WPLaden::closeEvent(QCloseEvent *event)
{
    BlockenDB.reset();
    event->accept();
    // The next instance() call then creates a new window instead of returning this one, which Qt
    // deletes only later.
    SingleWindow<WPLaden>::forget();
}
