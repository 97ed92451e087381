#pragma once

#include <QMainWindow>
#include <QMap>

class AutoButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class StartButton;

namespace platform {
class ListBox;
}

namespace startwindow {
enum class GroupButton;
struct LoadedYearGroup;
}

// The program's first window, "Was ist wo?": the user chooses the year group and
// half-year, edits the year group's subject-code lists, picks a working area by opening
// one of its windows, and leaves the program. The logic behind the controls lives in
// start_year_group.h, start_subject_lists.h and start_targets.h; the window forwards.
class Startfenster : public QMainWindow {
    Q_OBJECT

public:
    // The one start window; created, filled and shown when none is open.
    static Startfenster *instance();
    // Shows the start window (creating it when it is closed) in front of the others.
    static void showWindow();
    // The open start window, or nullptr; a window that is closing counts as closed.
    static Startfenster *openWindow();

    // Controls, one accessor per name; an array's accessor takes the member's index and
    // answers nullptr for an index without member.
    QLabel *StaticText17() const { return StaticText17_; }
    QPushButton *JahrgNeu() const { return JahrgNeu_; }
    QFrame *Rectangle1(int index) const { return Rectangle1_.value(index); }
    QLabel *Label11() const { return Label11_; }
    StartButton *faecherDef(int index) const;
    StartButton *KurseEinr(int index) const;
    StartButton *SchKurs(int index) const;
    StartButton *Auswe(int index) const;
    StartButton *KursSch(int index) const;
    StartButton *Sch(int index) const;
    StartButton *Ku(int index) const;
    StartButton *exp(int index) const;
    QFrame *Separator1() const { return Separator1_; }
    QFrame *Separator3() const { return Separator3_; }
    QLabel *Label12() const { return Label12_; }
    QFrame *Separator2() const { return Separator2_; }
    QFrame *Separator4() const { return Separator4_; }
    platform::ListBox *JgList() const { return JgList_; }
    QLabel *Label1(int index) const { return index == 2 ? Label1_ : nullptr; }
    QPlainTextEdit *Foe1() const { return Foe1_; }
    QLabel *Label13(int index) const { return index == 3 ? Label13_ : nullptr; }
    QPlainTextEdit *Ng1() const { return Ng1_; }
    QLabel *Label14(int index) const { return index == 0 ? Label14_ : nullptr; }
    QRadioButton *sem2() const { return sem2_; }
    QLabel *StaticText2() const { return StaticText2_; }
    QLineEdit *JgBegin() const { return JgBegin_; }
    QRadioButton *sem1() const { return sem1_; }
    QLabel *JgNummer() const { return JgNummer_; }
    QLabel *StaticText1() const { return StaticText1_; }
    QLineEdit *JgBezeichnung() const { return JgBezeichnung_; }
    QLabel *StaticText11() const { return StaticText11_; }
    QPushButton *ende1() const { return ende1_; }
    QPushButton *ende11() const { return ende11_; }
    AutoButton *FaecherSpeichern() const { return FaecherSpeichern_; }
    QLabel *StaticText171() const { return StaticText171_; }

    // Handlers, each receiving the control that raised the event.
    void JahrgNeu_Action(QPushButton *button);
    void faecherDef_Action(StartButton *button);
    void KurseEinr_Action(StartButton *button);
    void SchKurs_Action(StartButton *button);
    void Auswe_Action(StartButton *button);
    void KursSch_Action(StartButton *button);
    void Sch_Action(StartButton *button);
    void Ku_Action(StartButton *button);
    void exp_Action(StartButton *button);
    void JgList_Open(platform::ListBox *list);
    void JgList_Change(platform::ListBox *list);
    void JgList_EnableMenuItems(platform::ListBox *list);
    void sem2_Action(QRadioButton *button);
    void sem1_Action(QRadioButton *button);
    void ende1_Action(QPushButton *button);
    void ende11_Action(QPushButton *button);
    void FaecherSpeichern_Action(AutoButton *button);

    void Event_Open();
    // Refills the year-group list from the database; selects nothing and leaves the
    // current context as it is (the year-group window calls it after its changes).
    void JgListUpdate1();
    // Makes group `i` (1 or 2) the working area and highlights its frame.
    void Basis(int i);
    // Shows the current year group and half-year, made current elsewhere (the year-group
    // menu command): its row, fields and half-year are shown and the File menu names it.
    // The handlers of the list and the half-year do not run, so the context stays as it is.
    void showCurrentYearGroup();
    // True while the window closes to make way for another ("neuer Jahrgang"): that close
    // does not end the program.
    bool handsOver() const { return handingOver_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Startfenster();

    void Layout();
    void CreateControls();
    void CreateControls0();
    void CreateControls1();
    void connectHandlers();
    void setTabOrder();

    void LoeschFarbe(int i);
    void ausgang();

    // The 16 working-area buttons are usable while a year group is loaded and their
    // window exists; "neuer Jahrgang" and the course-choice import while their window exists.
    void setGroupButtonsEnabled(bool yearGroupLoaded);
    void enableNavigationButtons();
    void pressGroupButton(startwindow::GroupButton array, StartButton *button);
    // After a write of a year group's stored subject lists elsewhere: when it is the year group
    // the window shows, its two areas show the stored lists, an area with the user's typing
    // that typing with the stored codes it lacks.
    void showStoredSubjectLists(const QString &yearGroup);
    // Gives the two areas the stored lists; with `keepTyping` an area the user typed into keeps
    // the typing (startwindow::codeListAfterStore).
    void showCodeLists(const QString &elective, const QString &support, bool keepTyping);
    void showNoYearGroup();
    void clearYearGroupFields();
    void showYearGroupFields(const startwindow::LoadedYearGroup &yearGroup);
    void selectYearGroupRow(const QString &name);
    void nameFileMenu(const QString &caption);

    QMap<int, StartButton *> &members(startwindow::GroupButton array);
    const QMap<int, StartButton *> &members(startwindow::GroupButton array) const;
    StartButton *makeGroupButton(startwindow::GroupButton array, int index, const QString &text,
                                 const QRect &geometry, int pointSize = 0);

    bool handingOver_ = false;
    QWidget *content_ = nullptr;
    QLabel *StaticText17_ = nullptr;
    QPushButton *JahrgNeu_ = nullptr;
    QMap<int, QFrame *> Rectangle1_;
    QLabel *Label11_ = nullptr;
    QMap<int, QMap<int, StartButton *>> groupButtons_;   // array -> index -> member
    QFrame *Separator1_ = nullptr;
    QFrame *Separator3_ = nullptr;
    QLabel *Label12_ = nullptr;
    QFrame *Separator2_ = nullptr;
    QFrame *Separator4_ = nullptr;
    platform::ListBox *JgList_ = nullptr;
    QLabel *Label1_ = nullptr;
    QPlainTextEdit *Foe1_ = nullptr;
    QLabel *Label13_ = nullptr;
    QPlainTextEdit *Ng1_ = nullptr;
    QLabel *Label14_ = nullptr;
    QRadioButton *sem2_ = nullptr;
    QLabel *StaticText2_ = nullptr;
    QLineEdit *JgBegin_ = nullptr;
    QRadioButton *sem1_ = nullptr;
    QLabel *JgNummer_ = nullptr;
    QLabel *StaticText1_ = nullptr;
    QLineEdit *JgBezeichnung_ = nullptr;
    QLabel *StaticText11_ = nullptr;
    QPushButton *ende1_ = nullptr;
    QPushButton *ende11_ = nullptr;
    AutoButton *FaecherSpeichern_ = nullptr;
    QLabel *StaticText171_ = nullptr;
    // The stored lists the areas were last given: what differs from them is the user's typing.
    QString givenElective_;
    QString givenSupport_;
};
