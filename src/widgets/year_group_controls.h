#pragma once

#include <QRect>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {
class ListBox;
}

// The controls that the start window and the year-group window share.
namespace controls {

// The year-group list: a hidden number column, "Bezeichnung" 100 pixels wide and "Beginn";
// several rows can be chosen; dotted lines between the columns; a vertical scroll bar when
// needed. Its headings neither sort nor move.
platform::ListBox *makeYearGroupList(QWidget *parent, const QRect &geometry);

// A text area for a year group's subject-code list: plain text, tab moves the focus on, a
// vertical scroll bar only where asked for, the help tag on the codes.
QPlainTextEdit *makeCodeListArea(QWidget *parent, const QRect &geometry, bool scrollBar);

// The start-year field: at most four characters, digits only.
QLineEdit *makeStartYearField(QWidget *parent, const QRect &geometry);

} // namespace controls
