#pragma once

#include "core/working_context.h"

#include <QMainWindow>
#include <QMap>

#include <memory>

class AutoButton;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Database;
}

// The course-import window "Kursimport aus 'Morsand'": shows the year group, half-year and
// elective subjects it was opened for and takes the blocked courses of one Brenvik choice
// area, with the students' choices, into them (imports/choice_area_import.h).
class WPLaden : public QMainWindow {
    Q_OBJECT

public:
    // The one course-import window; created (and shown) when none is open.
    static WPLaden *instance();
    // Brings the window to the front, creating it when it is closed: the start window's button.
    static void showWindow();
    ~WPLaden() override;

    QLineEdit *JgBezeichnung() const { return JgBezeichnung_; }
    QLineEdit *JgBezeichnung1() const { return JgBezeichnung1_; }
    QLineEdit *JgBezeichnung2() const { return JgBezeichnung2_; }
    QPlainTextEdit *WP(int index) const { return index == 1 ? WP_ : nullptr; }
    QPushButton *Blockung(int index) const { return Blockung_.value(index); }
    QCheckBox *CheckBox(int number) const { return CheckBox_.value(number); }
    QCheckBox *CheckBlock(int index) const { return CheckBlock_.value(index); }
    AutoButton *Ausgang11() const { return Ausgang11_; }

    // The context the window was opened for; its imports write there.
    const WorkingContext &context() const { return context_; }

    void Blockung_Action(int index);
    void Ausgang11_Action();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    WPLaden();
    void CreateControls();
    void Event_Open();

    WorkingContext context_;
    std::unique_ptr<platform::Database> BlockenDB;

    QLineEdit *JgBezeichnung_ = nullptr;
    QLineEdit *JgBezeichnung1_ = nullptr;
    QLineEdit *JgBezeichnung2_ = nullptr;
    QPlainTextEdit *WP_ = nullptr;
    QMap<int, QPushButton *> Blockung_;
    QMap<int, QCheckBox *> CheckBox_;
    QMap<int, QCheckBox *> CheckBlock_;
    AutoButton *Ausgang11_ = nullptr;
};
