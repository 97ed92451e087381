#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>

// The shared dialogs of the windows: confirmations before destructive or bulk actions, the
// check of required input before a save, and the report of an exception.
namespace DateiverwaltungUa {

// "Soll" + s + " wirklich gelöscht werden?"; true when the user pressed "Löschen".
bool ConfirmDelete(const QString &s);
// "Sollen " + s + "daten wirklich importiert werden?"; true when the user pressed "Import".
bool ConfirmImport(const QString &s);
// The import of a course blocking for the year label s; true when the user pressed "Import".
bool ConfirmImportBlocken(const QString &s);

// True when no required input is missing. Otherwise lists the labels of the empty inputs,
// the last input first, in one message and answers false. empty[k] tells whether the input
// that labels[k] names is empty (widgets/required_input.h reads it from the controls).
bool checkRequiredInput(const QList<bool> &empty, const QStringList &labels);

// Shows the exception's type name + " in " + where; answers true (the exception is handled).
bool HandleException(const std::exception &error, const QString &where);
// The same for the exception being handled inside a catch (...) block.
bool HandleCurrentException(const QString &where);

} // namespace DateiverwaltungUa
