/*
 * Maps each start-window button to a window and tab, and each window to the function that opens
 * it. A button press asks targetOf for the window and tab, then openerFor for a function that is
 * called with that tab. openerFor looks in a replaceable table first and falls back to the
 * program's own openers, so an entry set there wins until it is erased.
 */
#include "start_targets.h"

#include "windows/checks/statistik_kontrolle.h"
#include "windows/courseimport/wpladen.h"
#include "windows/courses/kurseeinr1.h"
#include "windows/courses/kurseschueler.h"
#include "windows/courses/schuelerkurse.h"
#include "windows/masterdata/lefaklaku.h"
#include "windows/print/drucken.h"
#include "windows/students/schuelerdaten.h"
#include "windows/yeargroups/jahrgladen.h"

#include <map>

namespace startwindow {

namespace {

std::map<Target, Opener> &openersForTests()
{
    // A local static is built on first use, so it can be used whatever the order in which other
    // static objects are set up.
    static std::map<Target, Opener> openers;
    return openers;
}

// The one place where the start window learns how to open each target window. A window's
// entry stays empty until that window is built; its buttons are disabled meanwhile.
Opener programOpener(Target target)
{
    switch (target) {
    case Target::Schuelerdaten:
        return [](int tab) { Schuelerdaten::showOnTab(tab); };
    case Target::JahrgLaden:
        return [](int) { JahrgLaden::showWindow(); };
    case Target::StatistikKontrolle:
        return [](int tab) { StatistikKontrolle::showOnTab(tab); };
    case Target::WPLaden:
        return [](int) { WPLaden::showWindow(); };
    case Target::LeFaKlaKu:
        return [](int tab) { LeFaKlaKu::showOnTab(tab); };
    case Target::KurseEinr1:
        return [](int) { KurseEinr1::showWindow(); };
    case Target::SchuelerKurse:
        return [](int) { SchuelerKurse::showWindow(); };
    case Target::KurseSchueler:
        return [](int) { KurseSchueler::showWindow(); };
    case Target::Drucken:
        // The tab argument is dropped; -1 is passed in its place whatever the button asked for.
        return [](int) { Drucken::showOnPage(-1); };
    }
    return {};
}

} // namespace

Opener openerFor(Target target)
{
    const auto found = openersForTests().find(target);
    if (found != openersForTests().end())
        return found->second;
    return programOpener(target);
}

void setOpenerForTests(Target target, Opener opener)
{
    // An empty function is erased, not stored: openerFor would find a stored one and return it,
    // and the window would count as having no opener.
    if (opener)
        openersForTests()[target] = std::move(opener);
    else
        openersForTests().erase(target);
}

ButtonTarget targetOf(GroupButton button, int index)
{
    switch (button) {
    case GroupButton::faecherDef:
        return {Target::LeFaKlaKu};
    case GroupButton::Sch:
        return {Target::Schuelerdaten, index == 1 ? 1 : 2};   // tab "Neigungskurse" or "Förderkurse"
    case GroupButton::Ku:
        return {Target::LeFaKlaKu, 3};                        // tab "Kurse"
    case GroupButton::KurseEinr:
        // Member 3 gives WPLaden with the default tab -1; members 1 and 2 both give KurseEinr1.
        return {index == 3 ? Target::WPLaden : Target::KurseEinr1};
    case GroupButton::SchKurs:
        return {Target::SchuelerKurse};
    case GroupButton::KursSch:
        return {Target::KurseSchueler};
    case GroupButton::Auswe:
        return {Target::Drucken};
    case GroupButton::exp:
        return {Target::StatistikKontrolle, 1};               // tab "Export"
    }
    return {Target::LeFaKlaKu};
}

} // namespace startwindow
