#pragma once

#include <QString>
#include <QStringList>

// The lines of an imported ";"-separated text file: each split into its fields with the
// control characters taken out, and the lines passed over gathered for one message.
namespace globalsModule {

struct ImportedLine {
    QStringList fields;   // 1-based, as `zerlege` fills them
    int count = 0;        // fields filled
    QString fault;        // why the line cannot be taken (a field beyond the field limit); empty when it can
};

// The fields of one line, room for `capacity` of them, as `zerlege` splits the line without its
// control characters and controls and marks of the writing direction. The line is read no further than
// its first field beyond the field limit (`count` is then that field's number) or the field
// that fills the last room.
ImportedLine splitImportedLine(const QString &line, int capacity);

// Lines passed over: all counted, the first few kept with their numbers.
class RejectedLines {
public:
    // `line` counted from 1.
    void add(qsizetype line, const QString &reason);
    qsizetype count() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    // "Zeile 3: leer", for the first lines passed over.
    const QStringList &shown() const { return shown_; }
    // "Übersprungen: 3 Zeilen" and the shown lines below, one per line, and "… und 7 weitere"
    // for those not shown.
    QString text() const;

private:
    qsizetype count_ = 0;
    QStringList shown_;
};

// The message for a file of which no line could be taken; nothing is written then.
QString noValidLineMessage(const QString &path, const RejectedLines &rejected);

} // namespace globalsModule
