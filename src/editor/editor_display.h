#pragma once

#include <QString>

class FTDocument;
class QWidget;
class VezevozadEzid;

// The rich-text control of the editor and of the change-log viewer: made with the two
// windows' common settings (letter pages with one-inch margins, page view, invisibles and
// margin guides shown), its scroll bars `VScrollbar` and `HScrollbar` handed over, and
// "Seite n" drawn under every page in page view, on screen and on paper, in `pageNumberFont`
// (empty: the program's print font).
VezevozadEzid *makeEditorDisplay(QWidget *parent, const QString &defaultFont, int defaultFontSize,
                                 const QString &pageNumberFont);

// Names the editor in the "version" element of the document XML: creator "RUZ Demo", file type
// "Demo RUZ Document", version "1.0", document tag "Nothing". Both windows do it when their
// control opens; a loaded document XML brings its own.
void setEditorXmlIdentity(FTDocument &document);

// The print command of both windows: the printer dialog preset with the text's own paper (the
// stored setup's margins kept), then the pages chosen there.
void printEditorText(VezevozadEzid &display);
