#pragma once

#include <QApplication>

// The program's application object: every event runs inside a guard that shows an
// escaping exception as its type name + " in Hauptprogramm" and lets the program go on.
class VelorinApplication : public QApplication {
public:
    VelorinApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void loadGermanTranslation();
    void useLayoutFont();
};
