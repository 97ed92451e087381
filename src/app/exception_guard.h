#pragma once

// The program's exception guard. Every event runs inside it (VelorinApplication::notify),
// and so do the start-up and the shutdown, which run outside the event loop. An exception
// that escapes a guarded step is shown as its type name + " in Hauptprogramm" and goes no
// further: the step is abandoned at that point, and nothing it did before is undone.
namespace program {

// Shows the report of the exception being handled; called inside a catch block.
void reportEscapedException();

// Runs the step; true when it ran to its end, false when an exception broke it off.
template <class Step>
bool runGuarded(Step &&step)
{
    try {
        step();
        return true;
    } catch (...) {
        reportEscapedException();
        return false;
    }
}

} // namespace program
