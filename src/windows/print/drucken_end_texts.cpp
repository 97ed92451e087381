// The print window's stored end texts: the numbered slots behind the two end-text combo
// boxes, their store and the loading of another end-text file.

#include "windows/print/drucken.h"

#include "platform/dialogs.h"
#include "platform/file_types.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "windows/print/end_texts.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

// Blank slots appended after the stored entries so that there is room for new texts: 5 stored
// entries make BemAnz 8, with the added slots named "6:", "7:" and "8:".
constexpr int EmptySlots = 3;

} // namespace

void Drucken::ComboBem_Open()
{
    fillEndTextCombo(*ComboBem());
}

void Drucken::ComboBem1_Open()
{
    fillEndTextCombo(*ComboBem1());
}

// Replaces the content of Zusatztext with the text of the selected row. An index of -1 (nothing
// selected) or one beyond bemerku leaves the field as it is.
void Drucken::ComboBem_Change()
{
    const int row = ComboBem()->currentIndex();
    if (row >= 0 && row < bemerku.size())
        Zusatztext()->setPlainText(bemerku[row][2]);
}

void Drucken::ComboBem1_Change()
{
    const int row = ComboBem1()->currentIndex();
    if (row >= 0 && row < bemerku.size())
        Zusatztext1()->setPlainText(bemerku[row][2]);
}

// Saves the content of Zusatztext under the name in ComboBem. The target row is sought by
// selection, then by equal name, then by slot number, and an empty name or a number without a slot
// ends the action with nothing changed.
void Drucken::TexteSichern_Action()
{
    const QString name = ComboBem()->currentText();
    if (name.isEmpty())
        return;
    // A stored entry of this name is replaced where it stands (the selected row first);
    // otherwise the slot of the name's number takes it.
    int row = -1;
    const int selected = ComboBem()->currentIndex();
    if (selected >= 0 && selected < BemAnz && bemerku[selected][1] == name)
        row = selected;
    for (int r = 0; row < 0 && r < BemAnz; ++r)
        if (bemerku[r][1] == name)
            row = r;
    // slotNumber counts from 1 and gives 0 for a name without a number, so such a name ends as row
    // -1 and is rejected below. "7: Gruß" leads to row 6, provided BemAnz is at least 7.
    if (row < 0)
        row = endtexts::slotNumber(name) - 1;
    if (row < 0 || row >= BemAnz)
        return;
    bemerku[row][1] = name;
    QString text = Zusatztext()->toPlainText();
    // The pair "\r\n" has to go first; replacing single "\r" before it would turn one line end
    // into two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    bemerku[row][2] = text;
    // Rereading moves both combo boxes to the first empty slot and so empties the text fields.
    // Doing it only after a successful write keeps the typed text in view when the write fails.
    if (BemerkungenSpeichern())
        BemTextlesen(endtexts::storePath());
}

bool Drucken::BemerkungenSpeichern()
{
    QList<endtexts::Entry> entries;
    // Empty slots are passed along too; compose drops every entry with a blank text, so they never
    // reach the file.
    for (int row = 0; row < BemAnz; ++row)
        entries.append({bemerku[row][1], bemerku[row][2]});
    if (platform::writeTextFile(endtexts::storePath(), endtexts::compose(entries)))
        return true;
    platform::dialogs().message(QStringLiteral("Die Endtexte können nicht gesichert werden."),
                                QStringLiteral("Die Datei \"Zusatztexte.txt\" im Ordner \"Listen_Vorlagen\" ist schreibgeschützt "
                                               "oder kann nicht angelegt werden."));
    return false;
}

void Drucken::BemerkungLaden1()
{
    const QString path = endtexts::storePath();
    if (platform::fileExists(path))
        BemTextlesen(path);
}

// Replaces the entries in memory only. A later TexteSichern_Action writes them to storePath(), not
// back to the file chosen here.
void Drucken::BemLaden_Action()
{
    platform::FileRequest request;
    request.filter = FileTypes::filter(QStringLiteral("text/plain"));
    const QString path = platform::dialogs().openFile(request);
    if (path.isEmpty() || !platform::fileExists(path))
        return;
    if (!endtexts::isPlainTextFile(path)) {
        platform::dialogs().message(QStringLiteral("Die Datei hat das falsche Format. Es muss ein reines Text-Format sein."));
        return;
    }
    BemTextlesen(path);
}

void Drucken::BemTextlesen(const QString &path)
{
    if (path.isEmpty())
        return;
    // When read returns nothing, the present entries and combo boxes stay untouched.
    if (const std::optional<QList<endtexts::Entry>> entries = endtexts::read(path))
        showEndTexts(*entries);
}

// Rebuilds bemerku, BemAnz and both combo boxes together, because a combo row is used directly as
// an index into bemerku. Column 1 holds the name and column 2 the text.
void Drucken::showEndTexts(const QList<endtexts::Entry> &entries)
{
    const int stored = int(entries.size());
    BemAnz = stored + EmptySlots;
    bemerku = QVector<QStringList>(BemAnz, QStringList(4));
    QStringList names;
    for (int row = 0; row < BemAnz; ++row) {
        const bool isStored = row < stored;
        bemerku[row][1] = isStored ? entries.at(row).name : QStringLiteral("%1:").arg(row + 1);
        bemerku[row][2] = isStored ? entries.at(row).text : QString();
        names << bemerku[row][1];
    }
    for (QComboBox *combo : {ComboBem(), ComboBem1()}) {
        // clear and addItems change the current index along the way; with signals blocked, the
        // text fields are updated once, by the two calls after the loop.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(names);
        // Index stored is the first empty slot: with 4 stored entries it is row 4, named "5:".
        combo->setCurrentIndex(stored);
    }
    ComboBem_Change();
    ComboBem1_Change();
}
