#pragma once

#include "core/working_context.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The print window "Drucken": the page "Listen/Übersichten" with the choice of printout, the
// order of the overviews, the line spacing, the class filter and the end text, and the page
// "Schülerlisten" with the layout of the student list, its filters, templates and export.
// One instance; it copies the working context when it opens.
class Drucken : public QMainWindow {
    Q_OBJECT

public:
    enum Page { ListsPage = 0, StudentListsPage = 1 };

    // The one print window; created (and shown) when none is open.
    static Drucken *instance();
    // Brings the window to the front; selects the page first when `page` is not negative.
    static void showOnPage(int page);
    ~Drucken() override;

    // Properties of the print run.
    bool drucke = false;
    QString ZusatzTxt;
    int KlassNr = 0;
    int BemAnz = 0;
    QVector<QStringList> bemerku = QVector<QStringList>(5, QStringList(4));

    const WorkingContext &context() const { return context_; }

    // Controls by name, and array elements by name and index (objectName plus the property
    // "elementIndex"); nullptr when there is none.
    QWidget *control(const QString &name, int index = -1) const;

    QTabWidget *TabPanel1() const;
    QComboBox *zeichen() const;
    QComboBox *OrdnLehrer() const;
    QRadioButton *Wahl(int index) const;
    QLabel *st(int index) const;
    QCheckBox *CheckAusw(int index) const;
    QLineEdit *Ueberschr(int index) const;
    QLineEdit *Spaltebr(int index) const;
    QCheckBox *Check(int index) const;
    QRadioButton *Logik(int index) const;
    QCheckBox *Kla(int index) const;
    QLabel *Klas1(int index) const;

    // Handlers of this window's own controls.
    void PushButton1_Action();
    void spalten11_Open();
    void spalten11_Change();
    void ComboBem_Open();
    void ComboBem_Change();
    void ComboBem1_Open();
    void ComboBem1_Change();
    void Event_Open();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Drucken();

    void Layout();
    void CreateControls();
    void connectHandlers();
    void showPageControls(int page);
    // A page's control with the property `ShownOnPage` false stays hidden while its page is
    // shown (classes the year group lacks, blank columns not chosen).
    void setShownOnPage(QWidget *control, bool shown);
    static const char *const ShownOnPage;
    void fillEndTextCombo(QComboBox &combo);

    WorkingContext context_;
    QWidget *content_ = nullptr;
    QMap<int, QList<QWidget *>> pageControls_;
    QButtonGroup *wahlGroup_ = nullptr;
    QButtonGroup *logikGroup_ = nullptr;
};
