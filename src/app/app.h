#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Menu;
class QWidget;

namespace platform {
class Database;
class DatabaseLock;
}

// The application object: the start-up body, the shutdown events, the menu commands and the
// application's menu enabling. It holds no state that other parts read; the running program's
// state lives in the current context (globalsModule). One instance exists while the program
// runs; tests make their own.
class App {
public:
    App();
    ~App();
    App(const App &) = delete;
    App &operator=(const App &) = delete;

    // The registered application object (the last one made); nullptr when none exists.
    static App *instance();

    // Binds the menu commands to their item names and installs the enabling handler.
    void addMenuHandlers();

    // The start-up: date check, preferences, update check, finding or creating the database,
    // connecting, clean-up, year-group, font and size menus. Answers false after a fatal
    // failure: the program then ends without opening the start window (the shutdown flags
    // are set so that it asks nothing).
    bool Open();

    // The start cannot go on: the program ends without touching a database and asks nothing.
    void fatalFailure();

    // The application's enabling rule, run at every refresh of the menu states.
    void EnableMenuItems(Menu &menu);

    // The two quit events; each runs the shutdown step, which asks the backup question once.
    // Close frees the lock of the database for another copy of the program.
    bool CancelClose();
    void Close();

    // The session ends (SIGTERM, SIGHUP): the event loop ends at once, and the shutdown that
    // follows asks nothing; the editor's changed text is kept for the next start.
    void endForTheSession();
    bool endsForTheSession() const { return endsForTheSession_; }
    // The session manager asks to save before the session ends. When the program may ask, the
    // editor's changed text is asked about as at Strg+Q: false when the user keeps the program
    // running (the session's end is then cancelled). Otherwise the text is kept.
    bool commitSession(bool mayAsk);

    // "Datenbankfehler: " + code + two line ends + message of the current database.
    void DisplayDatabaseError();
    // The page-setup dialog with the stored setup; sets `gThePrintSettings` and the caption
    // of `DruckPageSetup`.
    void PageSetup2();

    // Menu commands (item name + "_Action").
    bool DateienStartfenster_Action();
    bool DateiJgladen_Action();
    bool FileSchuelerdatei_Action();
    bool NDrucken_Action();
    bool NSchuelerlisten_Action();
    bool FDrucken_Action();
    bool FSchuelerlisten_Action();
    bool NEinrichten_Action();
    bool NKursSch_Action();
    bool NSchKurse_Action();
    bool FEinrichten_Action();
    bool FKursSch_Action();
    bool FSchKurse_Action();
    bool FileFaecherdatei_Action();
    bool FileLehrerdatei_Action();
    bool DateiKlassdatei_Action();
    bool DateiKursedatei_Action();
    bool NKontrolle_Action();
    bool NExport_Action();
    bool NExcelExport_Action();
    bool FKontrolle_Action();
    bool FExport_Action();
    bool FExcelExport_Action();
    bool jahrgang_Action(int index);
    bool AppleAboutQuend_Action();
    bool FileQuit_Action();
    bool VorschauMenu_Action();
    bool FontsFont_Action(int index);
    bool FSize_Action(int index);
    bool DruckPageSetup_Action();
    bool Druckeinst_Action();
    bool PrefsSpeichern_Action();
    bool BildschSpeichern_Action();
    bool BildschDruck_Action();
    bool UpdateSuche_Action();
    bool HilfeAnleitung_Action();
    bool HilfenachUpdatesuchen_Action();
    bool Neues_Action();
    bool Textbearb_Action();

    // Hooks for what the platform does outside the program's own windows; tests replace them.
    struct Platform {
        // Ends the event loop (the platform's quit).
        std::function<void()> quit;
        // Runs the page-setup dialog on a stored setup text; the new text when confirmed.
        std::function<std::optional<QString>(const QString &setup)> pageSetup;
        // Prints a picture of the window (page setup and printer dialogs included).
        std::function<void(QWidget &window)> printWindow;
        // The installed font families, in the system's order.
        std::function<QStringList()> fontFamilies;
        // Opens a document with the system's application for it (the manual).
        std::function<bool(const QString &path)> openDocument;
    };
    Platform &platformHooks() { return platform_; }

private:
    bool findOrCreateDatabase();
    bool createNewDatabase();
    bool lockDatabase();
    bool connectDatabase();
    void fillFontMenus();
    void applyPrefsCaptions();

    Platform platform_;
    // The lock before the database: the database is closed first, then the lock is freed.
    std::unique_ptr<platform::DatabaseLock> databaseLock_;
    std::unique_ptr<platform::Database> database_;
    bool endsForTheSession_ = false;
};
