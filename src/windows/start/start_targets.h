#pragma once

#include <functional>

// The windows that the start window's buttons open, and which button opens which.
namespace startwindow {

enum class Target {
    LeFaKlaKu,            // master data: subjects, teachers, classes, courses
    Schuelerdaten,        // student records
    KurseEinr1,           // course set-up
    SchuelerKurse,        // the courses of one student
    KurseSchueler,        // the students of one course
    Drucken,              // print window
    StatistikKontrolle,   // checks and exports
    WPLaden,              // course-choice import from Brenvik
    JahrgLaden,           // year groups
};

// Brings a target window up: creates it through its accessor when it is not open, selects
// the tab `tab` of its tab panel when `tab` is not negative, and shows it in front.
using Opener = std::function<void(int tab)>;

// The opener of a target window; an empty function while that window is not part of the
// program yet. The start window keeps the buttons of a window without opener disabled.
Opener openerFor(Target target);

// Tests put their own opener in place of a window's; an empty function restores the
// program's own.
void setOpenerForTests(Target target, Opener opener);

// The button arrays of the two working-area groups.
enum class GroupButton { faecherDef, Sch, Ku, KurseEinr, SchKurs, KursSch, Auswe, exp };

// What a group button opens: the window and the tab selected before it is shown (-1: none).
struct ButtonTarget {
    Target target;
    int tab = -1;
};

// The target of the member `index` of a group-button array: the index is the working area
// (1 or 2); member 3 of `KurseEinr` is the course-choice import.
ButtonTarget targetOf(GroupButton button, int index);

} // namespace startwindow
