#pragma once

#include "core/working_context.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QVector>

class Autolistbox;
class AutoButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SelectCellLB;

namespace endtexts {
struct Entry;
}

namespace studentlists {
struct OneColumnLayout;
struct TwoColumnLayout;
}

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
    // Column widths of the one-column student list in points (9 number, 10 name, 1 to 4 data).
    QVector<int> spalte = QVector<int>(14);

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
    Autolistbox *ListBox1() const;
    Autolistbox *ListBox2() const;
    QComboBox *SchWahl() const;
    QComboBox *KuWahl() const;
    QComboBox *spalten() const;
    QComboBox *spalten11() const;
    QComboBox *ComboBem() const;
    QComboBox *ComboBem1() const;
    QComboBox *PopCode2() const;
    QLabel *SchZahl() const;
    QLabel *Sbreite() const;
    QLineEdit *line(const char *name) const;
    QCheckBox *box(const char *name) const;
    QPlainTextEdit *Zusatztext() const;
    QPlainTextEdit *Zusatztext1() const;
    QPushButton *gleich() const;
    SelectCellLB *Alpha() const;

    // Print and preview dispatch.
    void Druck(bool preview);
    void AutoButton3_Action() { Druck(true); }
    void AutoButton2_Action() { Druck(false); }
    void Ausgang11_Action();
    void Wahl_Action();
    void OrdnLehrer_Change();

    // Opening and settings.
    void Event_Open();
    void TexteSichern1_Action();
    bool Beginn_MouseDown();
    void CheckProwo_Action();

    // Student and course selection.
    void ListBox2_Open();
    void ListBox1_Open();
    void SchWahl_Open();
    void SchWahl_Change();
    void KuWahl_Change();
    void ListBox1_Change();
    void BevelButton1_Action();
    void BevelButton2_Action();
    void Alpha_Open();
    bool Alpha_CellClick(int row, int column);
    void Kurseintrag();
    void LoescheAuswahl();
    bool KursVorwahl();

    // End texts.
    void ComboBem_Open();
    void ComboBem_Change();
    void ComboBem1_Open();
    void ComboBem1_Change();
    void TexteSichern_Action();
    void BemLaden_Action();
    bool BemerkungenSpeichern();
    void BemerkungLaden1();
    void BemTextlesen(const QString &path);

    // Student filters.
    void CheckAusw_Action();
    void BevelButton3_Action();
    void Komplem_Action();
    void PushButton1_Action();

    // List columns and widths, templates.
    void Listenspaltenbreite();
    void TabPanel1_Change(int page);
    void spalten_Change();
    void zeichen_Change() { Listenspaltenbreite(); }
    void korrektur_Action() { Listenspaltenbreite(); }
    void Check_Action(int index);
    void spalten11_Open();
    void spalten11_Change();
    void gleich_Action();
    void CheckProwo1_Action();
    void ListeSichern_Action();
    void Listeladen_Action();

    // The student numbers of the selected rows of the student list, top to bottom.
    QList<int> selectedStudents() const;
    // The course numbers of the selected rows of the course list, top to bottom.
    QList<int> selectedCourses() const;
    // What the student lists read of the page "Schülerlisten".
    studentlists::OneColumnLayout oneColumnLayout() const;
    studentlists::TwoColumnLayout twoColumnLayout() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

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
    void showEndTexts(const QList<endtexts::Entry> &entries);
    void listStudents(const QList<QStringList> &rows);
    void DruckStudentLists(bool preview);
    void ListeExport();
    void lastBlankColumnRemainder();
    void connectSelection();
    void connectClick(const char *name, void (Drucken::*handler)());
    void connectStudentPage();

    WorkingContext context_;
    QWidget *content_ = nullptr;
    QMap<int, QList<QWidget *>> pageControls_;
    QButtonGroup *wahlGroup_ = nullptr;
    QButtonGroup *logikGroup_ = nullptr;
};
