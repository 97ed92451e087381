#pragma once

#include "core/working_context.h"

#include <QMainWindow>
#include <QMap>

#include <memory>

class AutoButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class Database;
class ListBox;
}

namespace controls {
struct LabelLook;
}

namespace coursechoice {
enum class BlockedArea;
}

// The year-group window "Jahrgänge/Tutoren": the user creates, renames and deletes year
// groups, chooses the year group and half-year the program works on, edits a year group's
// subject-code lists, carries a year group into the next school year and fills one from a
// sibling program's database or a student text file. The logic lives in
// year_group_editing.h, next_school_year.h, sibling_import.h, student_text_import.h and
// year_group_copy.h; the window forwards its controls' events there.
class JahrgLaden : public QMainWindow {
    Q_OBJECT

public:
    // The one year-group window; built (and shown) when none is open.
    static JahrgLaden *instance();
    // Brings the window to the front, building it when it is closed: the menu command
    // "Jahrgangsdaten" and the start window's "neuer Jahrgang".
    static void showWindow();
    // The open year-group window, or nullptr; a window that is closing counts as closed.
    static JahrgLaden *openWindow();
    ~JahrgLaden() override;

    // Controls, one accessor per name; `st` takes the member's index and answers nullptr for
    // an index without member.
    platform::ListBox *JgList() const { return JgList_; }
    QLineEdit *JgBezeichnung() const { return JgBezeichnung_; }
    QLabel *st(int index) const { return st_.value(index); }
    QPushButton *JgNeu() const { return JgNeu_; }
    QPlainTextEdit *Ng1() const { return Ng1_; }
    QLabel *JgNummer() const { return JgNummer_; }
    QPushButton *Blockung12() const { return Blockung12_; }
    QLineEdit *JgBegin() const { return JgBegin_; }
    QRadioButton *sem2() const { return sem2_; }
    QRadioButton *sem1() const { return sem1_; }
    QPushButton *Einfuegen() const { return Einfuegen_; }
    QLineEdit *JgBezeichnung1() const { return JgBezeichnung1_; }
    QLabel *Lizenz11() const { return Lizenz11_; }
    QComboBox *PopCode1() const { return PopCode1_; }
    QCheckBox *ImportText() const { return ImportText_; }
    QPlainTextEdit *Foe1() const { return Foe1_; }
    QLineEdit *JgBezeichnung11() const { return JgBezeichnung11_; }
    QFrame *Rectangle1() const { return Rectangle1_; }
    QLineEdit *JgBezeichnung12() const { return JgBezeichnung12_; }
    QPushButton *JgNeu1() const { return JgNeu1_; }
    QFrame *Separator1() const { return Separator1_; }
    QPushButton *Blockung121() const { return Blockung121_; }
    QPushButton *Blockung1211() const { return Blockung1211_; }
    QPushButton *Blockung1212() const { return Blockung1212_; }
    QCheckBox *ImportQuend() const { return ImportQuend_; }
    QLabel *InfoKomp151() const { return InfoKomp151_; }
    AutoButton *Ausgang11() const { return Ausgang11_; }
    AutoButton *FaecherSpeichern1() const { return FaecherSpeichern1_; }
    AutoButton *JgSpeichern() const { return JgSpeichern_; }
    AutoButton *JgLoeschen() const { return JgLoeschen_; }

    // The context the window works on: copied when it opens, and again whenever a year group
    // is chosen in its list.
    const WorkingContext &context() const { return context_; }

    // Control handlers.
    void JgList_Open();
    void JgList_EnableMenuItems();
    void JgList_Change();
    void JgNeu_Action();
    void sem2_Action();
    void sem1_Action();
    void Einfuegen_Action();
    void ImportText_Action();
    void JgNeu1_Action();
    // The course-choice imports of blocked courses: Brenvik "Import", Morsand "gr. Bereich",
    // "Bereich 1/2" and "Bereich 3/4".
    void Blockung12_Action();
    void Blockung121_Action();
    void Blockung1211_Action();
    void Blockung1212_Action();
    bool InfoKomp151_MouseDown(int x, int y);
    void Ausgang11_Action();
    void FaecherSpeichern1_Action();
    void JgSpeichern_Action();
    void JgLoeschen_Action();

    // Window events.
    void Event_Open();
    void Event_Close();

    // Refills the year-group list; no row is selected afterwards.
    void JgListUpdate();

    // Writes the year group the window works on into a new database file: that year group
    // (with those whose names begin with its name) or, with `yearGroupOnly` false, every other
    // one; mode 1 takes every year group whose name does not begin with "XXX".
    bool CopyToDisk(const QString &target, bool yearGroupOnly, int mode);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    JahrgLaden();

    void Layout();
    void CreateControls();
    void CreateControls0();
    void CreateControls1();
    void setTabOrder();
    void connectHandlers();

    void ausgang();
    QLabel *addSt(int index, const QString &text, const QRect &geometry, const controls::LabelLook &look);
    void chooseHalfYear(int halfYear);
    void showTransferControls(bool visible);
    QStringList listedNames() const;
    int chosenHalfYear() const;
    void refreshStartWindowList();
    void selectRow(int row);

    void importBlockedCourses(coursechoice::BlockedArea area);

    WorkingContext context_;
    std::unique_ptr<platform::Database> BlockenDB;   // the source of the latest blocked-course import

    QWidget *content_ = nullptr;
    platform::ListBox *JgList_ = nullptr;
    QLineEdit *JgBezeichnung_ = nullptr;
    QMap<int, QLabel *> st_;
    QPushButton *JgNeu_ = nullptr;
    QPlainTextEdit *Ng1_ = nullptr;
    QLabel *JgNummer_ = nullptr;
    QPushButton *Blockung12_ = nullptr;
    QLineEdit *JgBegin_ = nullptr;
    QRadioButton *sem2_ = nullptr;
    QRadioButton *sem1_ = nullptr;
    QPushButton *Einfuegen_ = nullptr;
    QLineEdit *JgBezeichnung1_ = nullptr;
    QLabel *Lizenz11_ = nullptr;
    QComboBox *PopCode1_ = nullptr;
    QCheckBox *ImportText_ = nullptr;
    QPlainTextEdit *Foe1_ = nullptr;
    QLineEdit *JgBezeichnung11_ = nullptr;
    QFrame *Rectangle1_ = nullptr;
    QLineEdit *JgBezeichnung12_ = nullptr;
    QPushButton *JgNeu1_ = nullptr;
    QFrame *Separator1_ = nullptr;
    QPushButton *Blockung121_ = nullptr;
    QPushButton *Blockung1211_ = nullptr;
    QPushButton *Blockung1212_ = nullptr;
    QCheckBox *ImportQuend_ = nullptr;
    QLabel *InfoKomp151_ = nullptr;
    AutoButton *Ausgang11_ = nullptr;
    AutoButton *FaecherSpeichern1_ = nullptr;
    AutoButton *JgSpeichern_ = nullptr;
    AutoButton *JgLoeschen_ = nullptr;
};
