/*
 * Walks a fixed table that pairs a file name with a function returning the window for it. For each
 * row the session opens the window, its picture is grabbed and saved, and the other windows are
 * closed before the next row runs. The first window that fails to open or picture that fails to
 * save ends the run with an empty list, while files already written stay in the folder.
 */
#include "window_pictures.h"

#include "program_session.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QWidget>

#include <functional>

namespace manual {

namespace {

using startwindow::Target;

struct Picture {
    const char *file;
    std::function<QWidget *(ProgramSession &)> window;
};

// The tab goes to the opener and is then set again on the window's first tab widget; -1 leaves
// that widget on the page it opened with.
std::function<QWidget *(ProgramSession &)> opened(Target target, int tab = -1)
{
    return [target, tab](ProgramSession &session) -> QWidget * {
        const QList<QWidget *> windows = session.open(target, tab);
        if (windows.isEmpty())
            return nullptr;
        // Not every window takes its tab from the opener (the print window opens on its first).
        if (auto *tabs = windows.first()->findChild<QTabWidget *>(); tabs && tab >= 0)
            tabs->setCurrentIndex(tab);
        return windows.first();
    };
}

const Picture Pictures[] = {
    {"startfenster.png", [](ProgramSession &session) { return session.startWindow(); }},
    {"jahrgaenge.png", opened(Target::JahrgLaden)},
    {"schuelerdaten.png", opened(Target::Schuelerdaten)},
    {"stammdaten_faecher.png", opened(Target::LeFaKlaKu, 0)},
    {"stammdaten_lehrer.png", opened(Target::LeFaKlaKu, 1)},
    {"stammdaten_klassen.png", opened(Target::LeFaKlaKu, 2)},
    {"stammdaten_kurse.png", opened(Target::LeFaKlaKu, 3)},
    {"kurse_einrichten.png", opened(Target::KurseEinr1)},
    {"schueler_kurse.png", opened(Target::SchuelerKurse)},
    {"kurs_schueler.png", opened(Target::KurseSchueler)},
    {"drucken.png", opened(Target::Drucken, 0)},
    {"schuelerlisten.png", opened(Target::Drucken, 1)},
    {"kontrolle.png", opened(Target::StatistikKontrolle, 0)},
    {"export.png", opened(Target::StatistikKontrolle, 1)},
    {"excel_export.png", opened(Target::StatistikKontrolle, 2)},
    {"kurswahl_import.png", opened(Target::WPLaden)},
    {"editor.png", [](ProgramSession &session) { return session.openEditor(); }},
};

} // namespace

QStringList writeWindowPictures(ProgramSession &session, const QString &folder)
{
    QStringList written;
    // mkpath also succeeds for an existing folder, so a repeated run overwrites the pictures
    // there.
    if (!QDir().mkpath(folder))
        return {};
    for (const Picture &picture : Pictures) {
        QWidget *window = picture.window(session);
        if (!window)
            return {};
        const QString path = QDir(folder).filePath(QString::fromLatin1(picture.file));
        // The image format follows from the ".png" ending of the path.
        if (!window->grab().save(path))
            return {};
        written << path;
        session.closeOthers();
    }
    return written;
}

} // namespace manual
