#pragma once

#include <QList>
#include <QString>

#include <optional>

// The stored end texts of the print window: the store "Zusatztexte.txt" in the folder
// "Listen_Vorlagen" of the program folder, UTF-8, one record "(" name ")" text per entry; a
// text of several lines continues on the following lines. A record starts only at a line that
// begins with "(".
namespace endtexts {

struct Entry {
    QString name;
    QString text;
};

// The records of a store or of any file of the same form. The first line always starts a
// record; a record without ")" is all text.
QList<Entry> parse(const QString &fileText);
// The records of a file: nothing (after a message naming the file) for a file that cannot be
// read, is larger than the end-text limit or is no UTF-8 text. Control characters are taken
// out, apart from tabs and line ends in the texts.
std::optional<QList<Entry>> read(const QString &path);
// The store's text: the entries whose text is not blank, each "(" name ")" text and a line end.
QString compose(const QList<Entry> &entries);

// The store's path; its folder is created when missing.
QString storePath();

// The slot number of a name: the number before its first ":" (0 when there is none).
int slotNumber(const QString &name);

// Whether a file may be loaded as end texts: refused are word-processor and rich-text files,
// by their extension (".doc", ".docx", ".rtf"; any letter case).
bool isPlainTextFile(const QString &path);

} // namespace endtexts
