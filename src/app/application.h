#pragma once

#include <QApplication>

// The program's application object: every event runs inside a guard that shows an
// escaping exception as its type name + " in Hauptprogramm" and lets the program go on.
class VelorinApplication : public QApplication {
public:
    VelorinApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Qt's own widgets (the file dialogs' date columns) write dates in the system's locale,
    // not the program's default one: the process's date locale becomes German. Runs before the
    // application object exists, which reads the locale once.
    static void useGermanDates();

private:
    void loadGermanTranslation();
};
