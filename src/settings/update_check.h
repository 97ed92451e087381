#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// The update check: asks the update server (the "#UpdateHost" setting) for its index file
// and compares the newest version's date with the program's own; and the download of the
// change log. One object serves one call. Nothing downloaded is ever run.
class cAutoUpdate {
public:
    // Results of the last index read.
    QString UpdateVersion;       // "version58", dd.mm.yyyy
    QString UpdateURL;           // "url59", kept only
    QString UpdateName;          // "name58"
    QString UpdateDescription;   // "description58"
    QString Programmversion;     // the program's version date as yyyymmdd
    QString Update1version;      // UpdateVersion as yyyymmdd

    // Reads "/autoupdate/index.txt" and tells the user the outcome; the first result "same
    // version" after a start (`globalsModule::start`) is silent. Closes the About window.
    void CheckVersion();

    // The text between "<key>" and "</key>" (tags found without regard to case); empty when
    // either tag is missing.
    static QString ParseKey(const QString &key, const QString &text);

    // Downloads "/updates/AenderungenVelorin.rtf" and hands it to the change-log viewer;
    // "Kein Zugriff auf das Internet" when nothing arrives. `w` (the front window) is not used.
    void CheckVersion1(QWidget *w);

    // The change-log window is installed by the text editor: it receives the RTF document.
    // While none is installed the change-log commands stay disabled.
    using ChangeLogViewer = std::function<void(const QByteArray &rtf)>;
    static void setChangeLogViewer(ChangeLogViewer viewer);
    static bool canShowChangeLog();

    // A step run after every outcome of CheckVersion (the About window closes itself there).
    static void setAfterCheck(std::function<void()> step);
};

namespace DateiverwaltungUa {

// The update check of the start-up: one cAutoUpdate runs CheckVersion.
void SucheUpdate();

} // namespace DateiverwaltungUa
