#pragma once

#include "student_record.h"

#include "core/working_context.h"

#include <QList>
#include <QMainWindow>
#include <QMap>

#include <memory>

class AutoButton;
class Autolistbox;
class Menu;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class SelectCellLB;

namespace platform {
class Database;
}

namespace controls {
struct LabelLook;
}

// The student window "Schüler": the students of the current year group in a list with a
// class filter and a letter grid, and three tabs with the chosen student's personal data,
// elective courses and support courses and subjects. The logic lives in student_loading.h,
// student_saving.h, note_text_removal.h, lomar_import.h and student_list.h; the window
// forwards its controls' events there.
class Schuelerdaten : public QMainWindow {
    Q_OBJECT

public:
    enum Tab { PersonalTab = 0, ElectiveTab = 1, SupportTab = 2 };

    // The one student window; created (and shown) when none is open.
    static Schuelerdaten *instance();
    ~Schuelerdaten() override;
    // Brings the window to the front (creating it when it is closed) without changing its tab:
    // the menu command "Schülerdaten".
    static void showWindow();
    // Selects the tab first when `tab` is not negative: the start window's student buttons.
    static void showOnTab(int tab);

    // The number of the student chosen in the list.
    int SchNumber = 0;

    // The year group and half-year the window lists and saves, copied when it opened.
    const WorkingContext &context() const { return context_; }

    // Controls, one accessor per name; an array's accessor takes the member's index and
    // answers nullptr for an index without member.
    QTabWidget *TabPanel1() const { return TabPanel1_; }
    QLabel *st(int index) const { return st_.value(index); }
    QPlainTextEdit *SchNotiz() const { return SchNotiz_; }
    QLabel *SchNummer() const { return SchNummer_; }
    QPushButton *NotizLoesch() const { return NotizLoesch_; }
    QLineEdit *NotizText() const { return NotizText_; }
    QLineEdit *SchName() const { return SchName_; }
    QLineEdit *SchVorname() const { return SchVorname_; }
    QLineEdit *SchTelefon() const { return SchTelefon_; }
    QLineEdit *SchGebtag() const { return SchGebtag_; }
    QLineEdit *SchKlasse() const { return SchKlasse_; }
    QLineEdit *SchGeschl() const { return SchGeschl_; }
    QLineEdit *Schemail() const { return Schemail_; }
    AutoButton *AutoButton4() const { return AutoButton4_; }
    QLineEdit *SchLomarJg() const { return SchLomarJg_; }
    QLineEdit *SchJahrg() const { return SchJahrg_; }
    QFrame *Rectangle1() const { return Rectangle1_; }
    QLabel *KuZeit(int index) const { return KuZeit_.value(index); }
    QLabel *KuTag(int index) const { return KuTag_.value(index); }
    QLabel *KuOrt(int index) const { return KuOrt_.value(index); }
    QLabel *KuNam(int index) const { return KuNam_.value(index); }
    // Separator1, 2, 3, 4, 10, 11, 12 and 13 by their number.
    QFrame *Separator(int number) const { return separators_.value(number); }
    QLineEdit *JgBezeichnung1() const { return JgBezeichnung1_; }
    QComboBox *KlasseStufe() const { return KlasseStufe_; }
    QPushButton *PushButton1() const { return PushButton1_; }
    QLineEdit *FFach(int index) const { return FFach_.value(index); }
    QLineEdit *FLhr(int index) const { return FLhr_.value(index); }
    QLabel *FKursTag(int index) const { return FKursTag_.value(index); }
    QLabel *FKursort(int index) const { return FKursort_.value(index); }
    QLabel *FKursname(int index) const { return FKursname_.value(index); }
    QLabel *FKursZeit(int index) const { return FKursZeit_.value(index); }
    QLineEdit *FFach1(int index) const { return FFach1_.value(index); }
    QLineEdit *FLhr1(int index) const { return FLhr1_.value(index); }
    AutoButton *SchLoesch2() const { return SchLoesch2_; }
    Autolistbox *SchuelerList() const { return SchuelerList_; }
    QComboBox *PopupWahl() const { return PopupWahl_; }
    QLabel *SchZahl() const { return SchZahl_; }
    QLabel *StaticText3() const { return StaticText3_; }
    SelectCellLB *Alpha() const { return Alpha_; }
    AutoButton *Ausgang11() const { return Ausgang11_; }
    AutoButton *SchSpeichern() const { return SchSpeichern_; }
    AutoButton *SchLoesch() const { return SchLoesch_; }

    // The connection of the last support-needs import; none before the first.
    platform::Database *LomarDB() const { return LomarDB_.get(); }

    // Control handlers.
    void TabPanel1_Change();
    void NotizLoesch_Action();
    bool SchName_KeyDown(const QString &key);
    bool SchVorname_KeyDown(const QString &key);
    bool SchGebtag_KeyDown(const QString &key);
    bool Schemail_KeyDown(const QString &key);
    void AutoButton4_Action();
    void KlasseStufe_Open();
    void PushButton1_Action();
    void SchLoesch2_Action();
    void SchuelerList_Change();
    void PopupWahl_Change();
    void PopupWahl_Open();
    void Alpha_Open();
    bool Alpha_CellClick(int row, int column, int x, int y);
    void Ausgang11_Action();
    void SchSpeichern_Action();
    void SchLoesch_Action();

    // Window events.
    void Event_Open();
    void Event_EnableMenuItems(Menu &menu);
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Schuelerdaten();

    void Layout();
    void CreateControls();
    void createPersonalTab();
    void createElectiveTab();
    void createSupportCourses();
    void createSupportSubjects();
    void createListPanel();
    void setTabOrder();
    void connectHandlers();
    void showTabControls(int tab);
    // A caption of the label array `st` on a tab (-1: on the window itself); without an
    // index it takes the lowest index that no fixed caption uses.
    QLabel *addSt(int index, int tab, const QString &text, const QRect &geometry, const controls::LabelLook &look);
    QLabel *addCaption(int tab, const QString &text, const QRect &geometry, const controls::LabelLook &look);
    // Registers a control of a tab: it is visible only while that tab is selected.
    template <typename Control>
    Control *onTab(int tab, Control *control)
    {
        tabControls_[tab].append(control);
        return control;
    }

    void SchClearData();
    void SchDaten();
    void showStudent(const studentrecords::StudentView &student);
    studentrecords::PersonalData personalData() const;
    void SchSpeichere();
    void FuelleSchListbox();
    void moveFocus(QWidget *up, QWidget *down);

    WorkingContext context_;
    QWidget *content_ = nullptr;
    QList<QWidget *> tabControls_[3];
    int nextFreeSt_ = 0;

    QTabWidget *TabPanel1_ = nullptr;
    QMap<int, QLabel *> st_;
    QPlainTextEdit *SchNotiz_ = nullptr;
    QLabel *SchNummer_ = nullptr;
    QPushButton *NotizLoesch_ = nullptr;
    QLineEdit *NotizText_ = nullptr;
    QLineEdit *SchName_ = nullptr;
    QLineEdit *SchVorname_ = nullptr;
    QLineEdit *SchTelefon_ = nullptr;
    QLineEdit *SchGebtag_ = nullptr;
    QLineEdit *SchKlasse_ = nullptr;
    QLineEdit *SchGeschl_ = nullptr;
    QLineEdit *Schemail_ = nullptr;
    AutoButton *AutoButton4_ = nullptr;
    QLineEdit *SchLomarJg_ = nullptr;
    QLineEdit *SchJahrg_ = nullptr;
    QFrame *Rectangle1_ = nullptr;
    QMap<int, QLabel *> KuZeit_, KuTag_, KuOrt_, KuNam_;
    QMap<int, QFrame *> separators_;
    QLineEdit *JgBezeichnung1_ = nullptr;
    QComboBox *KlasseStufe_ = nullptr;
    QPushButton *PushButton1_ = nullptr;
    QMap<int, QLineEdit *> FFach_, FLhr_;
    QMap<int, QLabel *> FKursTag_, FKursort_, FKursname_, FKursZeit_;
    QMap<int, QLineEdit *> FFach1_, FLhr1_;
    AutoButton *SchLoesch2_ = nullptr;
    Autolistbox *SchuelerList_ = nullptr;
    QComboBox *PopupWahl_ = nullptr;
    QLabel *SchZahl_ = nullptr;
    QLabel *StaticText3_ = nullptr;
    SelectCellLB *Alpha_ = nullptr;
    AutoButton *Ausgang11_ = nullptr;
    AutoButton *SchSpeichern_ = nullptr;
    AutoButton *SchLoesch_ = nullptr;

    std::unique_ptr<platform::Database> LomarDB_;
};
