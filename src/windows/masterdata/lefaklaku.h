/*
 * Keeps the window's controls in one hash keyed by name, with typed accessors in front of it. The
 * building methods register a control through add(), and an accessor such as KlasNam() looks the
 * same name up and casts it, so name, type and builder call have to agree. Layout() must run
 * before CreateControls(), because it supplies the content widget that becomes the parent of the
 * panel and the pages. On the classes tab a handler reads the form through the accessors, passes
 * the values with context_.yearGroup to free functions that work on the database, and then refills
 * the list where its rows may have changed.
 */
#pragma once

#include "core/working_context.h"

#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

class QAction;

namespace platform {
class Database;
}

// The master-data window "Lehrer - Fächer - Klassen -  Kurse": the subject catalogue, the
// teacher catalogue, the classes of the year group and the courses of the half-year, one tab
// each. It copies the working context when it opens and works on that copy while it stays
// open. The logic lives in subject_records.h, teacher_records.h, class_records.h,
// course_records.h, course_transfer.h, catalogue_files.h and code_changes.h; the window
// forwards its controls' events there.
class LeFaKlaKu : public QMainWindow {
    Q_OBJECT

public:
    // The values serve as indexes into pages_ and must follow the order in which CreateControls()
    // adds the tab titles: "Klassen" is added third, so ClassesTab is 2. A further tab also needs
    // a larger pages_ array and higher loop bounds in CreateControls().
    enum Tab { SubjectsTab = 0, TeachersTab = 1, ClassesTab = 2, CoursesTab = 3 };

    // The one master-data window, created (not shown) when none is open.
    static LeFaKlaKu *instance();
    // The open window, or nullptr.
    static LeFaKlaKu *openWindow();
    // Selects the tab first when `tab` is not negative, then shows the window in front; does
    // nothing while no database is open.
    static void showOnTab(int tab);
    ~LeFaKlaKu() override;

    // True: the teacher list shows the archived teachers instead of the others.
    bool Archiv = false;

    // Refers to the window's own copy, so the reference is valid only as long as the window
    // exists.
    const WorkingContext &context() const { return context_; }

    // Controls, one accessor per name; an array's accessor takes the member's index and
    // answers nullptr for an index without member. Every control carries its name (array
    // members "st(22)") as object name.
    QTabWidget *TabPanel1() const { return TabPanel1_; }
    // The indexes have gaps and are spread over the tabs: st(22) lies on the subjects page, st(27)
    // on the teachers page, and no builder registers an st(3). A loop over them must therefore
    // test for nullptr.
    QLabel *st(int index) const { return control<QLabel>(arrayKey("st", index)); }
    // Indexes 0 to 25, filled by createClassGrid(); the box and the Klass1 label of the same index
    // belong to the same class slot.
    QCheckBox *Klass(int index) const { return control<QCheckBox>(arrayKey("Klass", index)); }
    QLabel *Klass1(int index) const { return control<QLabel>(arrayKey("Klass1", index)); }
    QCheckBox *CheckBox1(int index) const { return control<QCheckBox>(arrayKey("CheckBox1", index)); }
    // Subjects tab
    Autolistbox *FaecherList() const { return control<Autolistbox>("FaecherList"); }
    QComboBox *PopupWahl() const { return control<QComboBox>("PopupWahl"); }
    QLabel *FachNummer() const { return control<QLabel>("FachNummer"); }
    QLineEdit *FachName() const { return control<QLineEdit>("FachName"); }
    QLineEdit *FachKuerzel() const { return control<QLineEdit>("FachKuerzel"); }
    QLineEdit *FachZusatz() const { return control<QLineEdit>("FachZusatz"); }
    QLineEdit *FachOrt() const { return control<QLineEdit>("FachOrt"); }
    QLineEdit *Fach2() const { return control<QLineEdit>("Fach2"); }
    QPushButton *FachNeu() const { return control<QPushButton>("FachNeu"); }
    QPushButton *aendern1() const { return control<QPushButton>("aendern1"); }
    QToolButton *Fachart() const { return control<QToolButton>("Fachart"); }
    AutoButton *FachSpeichern() const { return control<AutoButton>("FachSpeichern"); }
    AutoButton *FachLoeschen() const { return control<AutoButton>("FachLoeschen"); }
    QFrame *Rectangle1() const { return control<QFrame>("Rectangle1"); }
    QPushButton *BevelButton1() const { return control<QPushButton>("BevelButton1"); }
    QPushButton *Dru1() const { return control<QPushButton>("Dru1"); }
    QPushButton *Dru11() const { return control<QPushButton>("Dru11"); }
    QPushButton *Dru12() const { return control<QPushButton>("Dru12"); }
    QComboBox *FaecherOrdnung() const { return control<QComboBox>("FaecherOrdnung"); }
    QPushButton *Fachimport() const { return control<QPushButton>("Fachimport"); }
    QPushButton *Fachexport() const { return control<QPushButton>("Fachexport"); }
    QPushButton *PushButton4() const { return control<QPushButton>("PushButton4"); }
    QLabel *StaticText9() const { return control<QLabel>("StaticText9"); }
    QLabel *StaticText14() const { return control<QLabel>("StaticText14"); }
    QLabel *StaticText1011() const { return control<QLabel>("StaticText1011"); }
    QLabel *StaticText72() const { return control<QLabel>("StaticText72"); }
    QLabel *StaticText721() const { return control<QLabel>("StaticText721"); }
    QLabel *StaticText10111() const { return control<QLabel>("StaticText10111"); }
    // Teachers tab
    Autolistbox *LehrerList() const { return control<Autolistbox>("LehrerList"); }
    QLabel *LehrerNummer() const { return control<QLabel>("LehrerNummer"); }
    QLineEdit *LehrerKuerzel() const { return control<QLineEdit>("LehrerKuerzel"); }
    QLineEdit *LehrerAnrede() const { return control<QLineEdit>("LehrerAnrede"); }
    QLineEdit *LehrerTitel() const { return control<QLineEdit>("LehrerTitel"); }
    QLineEdit *LehrerName() const { return control<QLineEdit>("LehrerName"); }
    QLineEdit *LehrerVorname() const { return control<QLineEdit>("LehrerVorname"); }
    QPushButton *LehrerEinfuegen() const { return control<QPushButton>("LehrerEinfuegen"); }
    AutoButton *LehrerSpeichern() const { return control<AutoButton>("LehrerSpeichern"); }
    AutoButton *LehrerLoeschen() const { return control<AutoButton>("LehrerLoeschen"); }
    QPushButton *LehrerAendern() const { return control<QPushButton>("LehrerAendern"); }
    QLineEdit *von() const { return control<QLineEdit>("von"); }
    QLineEdit *nach() const { return control<QLineEdit>("nach"); }
    QPushButton *LehrerImport() const { return control<QPushButton>("LehrerImport"); }
    QPushButton *Lehrerexport() const { return control<QPushButton>("Lehrerexport"); }
    QComboBox *PopCode() const { return control<QComboBox>("PopCode"); }
    QPushButton *Dru131() const { return control<QPushButton>("Dru131"); }
    QComboBox *LehrerOrdnung() const { return control<QComboBox>("LehrerOrdnung"); }
    QLabel *StaticText3() const { return control<QLabel>("StaticText3"); }
    QLabel *StaticText10() const { return control<QLabel>("StaticText10"); }
    QLabel *StaticText11() const { return control<QLabel>("StaticText11"); }
    QLabel *StaticText101() const { return control<QLabel>("StaticText101"); }
    QLabel *StaticText1012() const { return control<QLabel>("StaticText1012"); }
    // Classes tab
    Autolistbox *KlassLibo() const { return control<Autolistbox>("KlassLibo"); }
    QLabel *Jga() const { return control<QLabel>("Jga"); }
    // Holds the number of the loaded class as text. ClearKlass() empties it, so a save after
    // KlasNeu_Action() hands saveClass() an empty number.
    QLabel *KlasID() const { return control<QLabel>("KlasID"); }
    QLineEdit *KlasNam() const { return control<QLineEdit>("KlasNam"); }
    // Has 27 fixed rows; KlassLibo_Change() may append one more for a stored letter that matches
    // none of them.
    QComboBox *PopupID() const { return control<QComboBox>("PopupID"); }
    QLineEdit *Tut1() const { return control<QLineEdit>("Tut1"); }
    QLineEdit *Tut1Lang() const { return control<QLineEdit>("Tut1Lang"); }
    QPushButton *PushButton3() const { return control<QPushButton>("PushButton3"); }
    QPushButton *KlasNeu() const { return control<QPushButton>("KlasNeu"); }
    AutoButton *KlasSpeichern() const { return control<AutoButton>("KlasSpeichern"); }
    AutoButton *KlasLoesch() const { return control<AutoButton>("KlasLoesch"); }
    // The class name to replace; klasse2 holds the new one, and aendern_Action() passes them in
    // this order.
    QLineEdit *klasse1() const { return control<QLineEdit>("klasse1"); }
    QLineEdit *klasse2() const { return control<QLineEdit>("klasse2"); }
    AutoButton *aendern() const { return control<AutoButton>("aendern"); }
    QPushButton *KlLesen() const { return control<QPushButton>("KlLesen"); }
    QPushButton *KlasPlus1() const { return control<QPushButton>("KlasPlus1"); }
    QLabel *StaticText4() const { return control<QLabel>("StaticText4"); }
    QLabel *StaticText5() const { return control<QLabel>("StaticText5"); }
    QLabel *StaticText8() const { return control<QLabel>("StaticText8"); }
    QLabel *StaticText13() const { return control<QLabel>("StaticText13"); }
    QLabel *StaticText81() const { return control<QLabel>("StaticText81"); }
    // Courses tab
    Autolistbox *KurseList() const { return control<Autolistbox>("KurseList"); }
    QLabel *KursJahrgang() const { return control<QLabel>("KursJahrgang"); }
    QLineEdit *Hjahr() const { return control<QLineEdit>("Hjahr"); }
    QToolButton *Fachkurz1() const { return control<QToolButton>("Fachkurz1"); }
    QLineEdit *KursFach() const { return control<QLineEdit>("KursFach"); }
    QLineEdit *KursNr() const { return control<QLineEdit>("KursNr"); }
    QLineEdit *KursLehrer() const { return control<QLineEdit>("KursLehrer"); }
    QLineEdit *KursLehrername() const { return control<QLineEdit>("KursLehrername"); }
    QLineEdit *Kursart() const { return control<QLineEdit>("Kursart"); }
    QLabel *KursNummer() const { return control<QLabel>("KursNummer"); }
    QLineEdit *FachOrt1() const { return control<QLineEdit>("FachOrt1"); }
    QLineEdit *KursTag() const { return control<QLineEdit>("KursTag"); }
    QLineEdit *Kurszeit() const { return control<QLineEdit>("Kurszeit"); }
    QLineEdit *KursZusatz() const { return control<QLineEdit>("KursZusatz"); }
    AutoButton *Kursloeschen() const { return control<AutoButton>("Kursloeschen"); }
    QPushButton *KursNeu() const { return control<QPushButton>("KursNeu"); }
    AutoButton *KursSpeichern() const { return control<AutoButton>("KursSpeichern"); }
    QPushButton *PushButton1() const { return control<QPushButton>("PushButton1"); }
    QPushButton *Dru1321() const { return control<QPushButton>("Dru1321"); }
    QComboBox *OrdnungKurs() const { return control<QComboBox>("OrdnungKurs"); }
    QPushButton *KursListe() const { return control<QPushButton>("KursListe"); }
    QPushButton *KursEinrichten() const { return control<QPushButton>("KursEinrichten"); }
    QPushButton *KursEinrichten1() const { return control<QPushButton>("KursEinrichten1"); }
    QPushButton *KlassSuch1() const { return control<QPushButton>("KlassSuch1"); }
    QLabel *StaticText7() const { return control<QLabel>("StaticText7"); }
    QLabel *StaticText71() const { return control<QLabel>("StaticText71"); }
    // Window level
    QCheckBox *CheckPreviewL() const { return control<QCheckBox>("CheckPreviewL"); }
    AutoButton *AutoButton1() const { return control<AutoButton>("AutoButton1"); }
    AutoButton *Ausgang11() const { return control<AutoButton>("Ausgang11"); }

    // The number of controls the window built.
    int controlCount() const { return int(controls_.size()); }

    // Window handlers
    void Event_Open();
    void TabPanel1_Change();
    void AutoButton1_Action();
    void Ausgang11_Action();
    // The print buttons: 1 teachers, 2 all subjects, 3 abbreviations, 5 courses, 7 the year
    // group's subjects; previewed first when "Vorschau" is ticked.
    void PrintIt(int kind);
    void KursListe_Action();
    // True when every control holds input; otherwise one dialog lists the labels of the empty
    // ones, the last control first.
    bool CheckMandatoryFields(const QList<QWidget *> &fields, const QStringList &labels);

    // Subjects tab
    void FaecherList_Open();
    void FaecherList_Change();
    void FachNeu_Action();
    void PopupWahl_Open();
    void PopupWahl_Change();
    void Fachart_Open();
    void Fachart_Action(QAction *row);
    void FachSpeichern_Action();
    void FachLoeschen_Action();
    void BevelButton1_Action();
    void PushButton4_Action();
    void Fachimport_Action();
    void Fachexport_Action();
    void aendern1_Action();
    // Teachers tab
    void LehrerList_Open();
    void LehrerList_Change();
    void LehrerEinfuegen_Action();
    void LehrerSpeichern_Action();
    void LehrerLoeschen_Action();
    void LehrerImport_Action();
    void Lehrerexport_Action();
    void LehrerAendern_Action();
    // Classes tab
    void KlassLibo_Open();
    void KlassLibo_Change();
    void KlasNeu_Action();
    void KlasSpeichern_Action();
    void KlasLoesch_Action();
    void KlLesen_Action();
    void PushButton3_Action();
    void KlasPlus1_Action();
    void aendern_Action();
    // Courses tab
    void KurseList_Open();
    void KurseList_Change();
    void KursNeu_Action();
    void Fachkurz1_Open();
    void Fachkurz1_Action(QAction *row);
    void KursSpeichern_Action();
    void Kursloeschen_Action();
    void PushButton1_Action();
    void KlassSuch1_Action();
    void KursEinrichten_Action();
    void KursEinrichten1_Action();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectPrintButtons();
    // Private, so code outside the class gets the window through instance() and cannot build a
    // second one directly.
    LeFaKlaKu();

    // Joins name and index with brackets, which keeps neighbouring arrays apart: Klass1 with index
    // 2 becomes "Klass1(2)" and Klass with index 12 becomes "Klass(12)", where plain joining would
    // give "Klass12" for both.
    static QString arrayKey(const char *name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }
    // The cast is unchecked: the type named in an accessor must be the type the builder
    // registered, or a base of it. Registering a QPushButton and reading it as a QToolButton
    // compiles but is undefined behaviour. An unknown name gives nullptr, which the cast passes
    // on.
    template <typename Control>
    Control *control(const QString &name) const
    {
        // value() does not insert a missing key, so a failed lookup leaves controls_ and with it
        // controlCount() unchanged.
        return static_cast<Control *>(controls_.value(name));
    }
    // Takes the literals of the accessors. The QLatin1String converts to QString and so selects
    // the overload above instead of calling this one again; names must stay within Latin-1 to
    // match their keys.
    template <typename Control>
    Control *control(const char *name) const
    {
        return control<Control>(QLatin1String(name));
    }

    // Building (lefaklaku_controls.cpp)
    void Layout();
    // Needs content_ from Layout(). It creates the panel and pages first, then runs the tab
    // builders, and links the focus order last, when the named controls exist.
    void CreateControls();
    void createSubjectsTab();
    void createTeachersTab();
    void createClassesTab();
    void createCoursesTab();
    void createClassGrid();
    void createWindowLevel();
    void setTabOrder();
    void connectHandlers();
    // Registers a control under its name (and as its object name) and answers it.
    template <typename Control>
    Control *add(const QString &name, Control *widget)
    {
        // Object name and hash key are the same string, so a control can be found by either.
        widget->setObjectName(name);
        // Names must be unique: a second insert under the same name replaces the entry, and the
        // earlier widget stays on its page but can no longer be reached through its accessor.
        controls_.insert(name, widget);
        return widget;
    }

    // A reference cannot stand for a missing database, which is why KlasslistUpdate() tests
    // globalsModule::KurseDB before calling this.
    platform::Database &db() const;
    QList<int> chosenNumbers(const Autolistbox *list) const;
    QStringList listCells(const Autolistbox *list, int column, bool chosenOnly) const;
    QString classMaskOfBoxes() const;

    void FachlistUpdate();
    void ClearFach();
    void LehrerListUpdate();
    // Refills the list with its signals blocked, so the form does not follow; a caller that wants
    // the form changed has to do that itself.
    void KlasslistUpdate();
    void ClearKlass();
    void KursListUpdate();
    void ClearKursdata();
    void KursUpdate();
    void FachEintrag();

    // On the classes tab its yearGroup goes into the loading, saving, numbering and renaming
    // calls; deleteClasses() works from the chosen numbers alone.
    WorkingContext context_;
    // Null until Layout() has run; parent of the tab panel, the four pages and the window-level
    // controls.
    QWidget *content_ = nullptr;
    // Indexed by Tab. The pages are siblings of the tab panel and not its tab contents, so
    // changing the tab does not by itself show or hide them.
    QWidget *pages_[4] = {};
    // Also registered in controls_, because setTabOrder() finds its starting point by name.
    QTabWidget *TabPanel1_ = nullptr;
    // Plain pointers without ownership: the widgets are deleted by their Qt parents. Deleting a
    // control early would leave a dangling entry here, as nothing takes names out.
    QHash<QString, QWidget *> controls_;
};
