#include "app/app.h"

#include "platform/file_types.h"
#include "core/questions.h"
#include "core/globals.h"
#include "core/schema.h"
#include "core/year_group_lookups.h"
#include "platform/database.h"
#include "platform/database_lock.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "settings/preferences.h"
#include "settings/program_folders.h"
#include "settings/update_check.h"
#include "windows/menu/menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QVariantMap>

// The start-up body: everything between the menubar's creation and the start window.

namespace {

const QString kDatabaseFileName = QStringLiteral("Velorin.rbd");

void setCaption(const char *item, const std::optional<QString> &caption)
{
    if (caption)
        Menu::instance()->item(QLatin1String(item))->setText(*caption);
}

// The year-group item names the first recent year group; its data keeps the name and the
// half-year that the year-group command makes current.
void nameYearGroupItem()
{
    const std::optional<globalsModule::YearGroupMenuEntry> entry = globalsModule::JahrgaengeLaden();
    if (!entry)
        return;
    QAction *item = Menu::instance()->item(QStringLiteral("jahrgang"));
    item->setText(entry->caption);
    item->setData(QVariantMap{{QStringLiteral("Jahrgang"), entry->name}, {QStringLiteral("Hj"), entry->Hj}});
}

// Member i of a family: the existing one, or a new one appended.
QAction *familyMember(const QString &family, int index)
{
    Menu *menu = Menu::instance();
    return index < menu->familySize(family) ? menu->item(family, index) : menu->addFamilyMember(family);
}

} // namespace

bool App::Open()
{
    using namespace globalsModule;
    if (platform::todayShortDate().size() < 9)
        platform::dialogs().message(QStringLiteral(
            "Das Datum in den Systemeinstellungen des Computers hat ein falsches Format. Bitte alle Formate auf "
            "'... .2011' (Jahr 4-stellig) ändern."));
    applyPrefsCaptions();
    start = true;
    if (UpdateSuchen)
        DateiverwaltungUa::SucheUpdate();
    Menu::instance()->item(QStringLiteral("UpdateSuche"))
        ->setText(UpdateSuchen ? QStringLiteral("Beim Start nach Update suchen") : QStringLiteral("keine Updatesuche"));
    ok_ende = false;
    abbruchende = false;

    if (!findOrCreateDatabase() || !lockDatabase() || !connectDatabase())
        return false;
    schema::runStartupCleanup(*database_);
    schema::addMissingIndexes(*database_);

    schuleOk = true;
    Menu::instance()->setEnabled(QStringLiteral("FileSchuelerdatei"), true);
    Menu::instance()->setEnabled(QStringLiteral("DateiKursedatei"), true);
    nameYearGroupItem();
    fillFontMenus();
    return true;
}

void App::applyPrefsCaptions()
{
    const DateiverwaltungUa::PrefsMenuCaptions captions = DateiverwaltungUa::loadPrefs();
    setCaption("VorschauMenu", captions.VorschauMenu);
    setCaption("SchriftFonts", captions.SchriftFonts);
    setCaption("Fontgroesse", captions.Fontgroesse);
    setCaption("DruckPageSetup", captions.DruckPageSetup);
}

// The stored path, else a file chosen in the open dialog, else a new database.
bool App::findOrCreateDatabase()
{
    using namespace globalsModule;
    if (DBPfad.isEmpty() || !platform::fileExists(DBPfad)) {
        platform::FileRequest request;
        request.title = QStringLiteral("Wählen Sie die Datenbank - Velorin.rbd");
        request.filter = FileTypes::filter(QStringLiteral("rbd"));
        request.folder = platform::programFolder();
        const QString chosen = platform::dialogs().openFile(request);
        if (!chosen.isEmpty() && DateiverwaltungUa::usableChosenPath(chosen) && platform::fileExists(chosen)) {
            DBPfad = QFileInfo(chosen).absoluteFilePath();
            DateiverwaltungUa::prefspeichern();
        }
    }
    if (DBPfad.isEmpty() || !platform::fileExists(DBPfad))
        return createNewDatabase();

    database_ = std::make_unique<platform::Database>();
    KurseDB = database_.get();
    if (!platform::isWritable(DBPfad))
        platform::dialogs().message(
            QStringLiteral("Die Datei Velorin.rbd ist schreibgeschützt. Das Programm kann so nicht arbeiten."));
    // Saving needs the folder too: the database makes its journal file beside itself.
    const QString folder = QFileInfo(DBPfad).absolutePath();
    if (!platform::isWritable(folder))
        platform::dialogs().message(
            QStringLiteral("Der Ordner „%1“ mit der Datei Velorin.rbd ist schreibgeschützt. Das Programm kann so nicht "
                           "arbeiten.")
                .arg(QDir::toNativeSeparators(folder)),
            QStringLiteral("Bitte den Schreibschutz des Ordners entfernen oder die Datenbank in einen anderen Ordner "
                           "legen."));
    return true;
}

// A new database file "Velorin.rbd" in a folder the user chooses, with the school schema. A
// file whose schema could not be made is removed again and its path forgotten.
bool App::createNewDatabase()
{
    using namespace globalsModule;
    if (!confirmAction(QStringLiteral("Soll eine neue Datenbank eingerichtet werden?"), QString(),
                       QStringLiteral("Einrichten"))) {
        fatalFailure();
        return false;
    }
    platform::FileRequest request;
    request.acceptCaption = QStringLiteral("Ordner für die Datenbank wählen");
    const QString folder = platform::dialogs().selectFolder(request);
    if (folder.isEmpty() || !DateiverwaltungUa::usableChosenPath(folder)) {
        fatalFailure();
        return false;
    }

    const QString previousPath = DBPfad;
    DBPfad = QFileInfo(platform::childPath(folder, kDatabaseFileName)).absoluteFilePath();
    DateiverwaltungUa::prefspeichern();

    database_ = std::make_unique<platform::Database>();
    KurseDB = database_.get();
    if (!database_->create(DBPfad)) {
        platform::dialogs().message(QStringLiteral("Datenbankfehler\n\nFehler beim Einrichten der Datenbank."));
        fatalFailure();
        return false;
    }
    if (!schema::createSchema(*database_)) {
        database_->close();
        platform::deleteFile(DBPfad);
        DBPfad = previousPath;
        DateiverwaltungUa::prefspeichern();
        fatalFailure();
        return false;
    }
    return true;
}

// One program per database: a second copy started on the same file ends here. A lock whose
// holder may no longer work on the file (one on another computer, a lock file that cannot be
// taken) lets the user open the database anyway after a warning, when the program can then
// hold it.
bool App::lockDatabase()
{
    using Outcome = platform::DatabaseLock::Outcome;
    databaseLock_ = std::make_unique<platform::DatabaseLock>(globalsModule::DBPfad);
    const Outcome outcome = databaseLock_->acquire();
    if (outcome == Outcome::Taken)
        return true;
    const QString text = databaseLock_->refusalText(outcome, globalsModule::DBPfad);
    const QString explanation = databaseLock_->refusalExplanation(outcome);
    if (outcome == Outcome::HeldHere) {
        platform::dialogs().message(text, explanation);
    } else {
        platform::Question question;
        question.message = text;
        question.explanation = explanation;
        question.actionCaption = QStringLiteral("Trotzdem öffnen");
        question.cancelCaption = QStringLiteral("Beenden");
        question.cancelIsDefault = true;
        if (platform::dialogs().confirm(question)) {
            if (databaseLock_->takeOver())
                return true;
            platform::dialogs().message(databaseLock_->takeOverFailure(globalsModule::DBPfad));
        }
    }
    fatalFailure();
    return false;
}

bool App::connectDatabase()
{
    if (database_->isOpen())   // a new file is open since its creation
        return true;
    if (database_->open(globalsModule::DBPfad))
        return true;
    DisplayDatabaseError();
    fatalFailure();
    return false;
}

void App::fatalFailure()
{
    globalsModule::abbruchende = true;
    globalsModule::ok_ende = true;
    if (globalsModule::KurseDB == database_.get())
        globalsModule::KurseDB = nullptr;
    database_.reset();
    databaseLock_.reset();
}

// One font item per installed font, and the sizes 7 to 12 and 14.
void App::fillFontMenus()
{
    const QStringList families = platform_.fontFamilies();
    for (int i = 0; i < families.size(); ++i)
        familyMember(QStringLiteral("FontsFont"), i)->setText(families.at(i));
    static const QStringList sizes = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                      QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                      QStringLiteral("14")};
    for (int i = 0; i < sizes.size(); ++i)
        familyMember(QStringLiteral("FSize"), i)->setText(sizes.at(i));
}
