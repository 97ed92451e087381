#pragma once

#include "core/working_context.h"
#include "course_window.h"


#include <vector>

class AssignmentList;
class AutoButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class imSplitter;

namespace platform {
class ListBox;
}

// The course-to-students window "Kurszuordnung": the courses of the window's kind on the left,
// every student of the year group in four lists beside them. Choosing a course selects its
// members; the save button makes the selected students the members of the selected courses,
// one course per subject and kind for each student. The window copies the working context when
// it opens and lists and saves with that copy; the logic lives in course_membership.h and
// student_columns.h.
class KurseSchueler : public CourseWindow<KurseSchueler> {
    Q_OBJECT

public:
    ~KurseSchueler() override;

    // The save question has been asked in this window.
    bool zuerst = false;

    const WorkingContext &context() const { return context_; }
    QString kind() const { return kind_; }

    AssignmentList *KursListBox() const { return KursListBox_; }
    AssignmentList *ListBox(int number) const { return studentLists_.at(size_t(number - 1)); }
    QLabel *KursSchZahl() const { return KursSchZahl_; }
    QCheckBox *Klasscheck() const { return Klasscheck_; }
    QLabel *StaticText3() const { return StaticText3_; }
    QLabel *StaticText4() const { return StaticText4_; }
    QLabel *StaticText5() const { return StaticText5_; }
    imSplitter *Splitter(int number) const { return splitters_.at(size_t(number - 1)); }
    QFrame *Rectangle1() const { return Rectangle1_; }
    QComboBox *PopupWahl() const { return PopupWahl_; }
    QLabel *StaticText61() const { return StaticText61_; }
    AutoButton *Ausgang11() const { return Ausgang11_; }
    AutoButton *Loeschen() const { return Loeschen_; }
    AutoButton *Speichern() const { return Speichern_; }

    // Control handlers.
    void KursListBox_Open();
    void KursListBox_Change();
    void Klasscheck_Action();
    void PopupWahl_Open();
    void PopupWahl_Change();
    void Ausgang11_Action();
    void Loeschen_Action();
    void Speichern_Action();
    void Event_Open();

private:
    friend class CourseWindow<KurseSchueler>;
    KurseSchueler();

    void Layout();
    void CreateControls();
    void createLists();
    void createBottomRow();
    void registerWithSplitters();
    void connectHandlers();

    void SchuelerEintrag();
    void KursEintrag();
    void KursEintrag1(const QString &subject);
    void LoescheSelect();
    bool ConfirmSpeichern(const QString &text);
    // The courses selected in the course list, from the top.
    QList<qint64> selectedCourses() const;
    // Selects the rows of these student numbers (numbers not listed select nothing).
    void selectStudents(const QList<qint64> &numbers);

    std::vector<platform::ListBox *> studentListBoxes() const;

    WorkingContext context_;
    QString kind_;
    QWidget *content_ = nullptr;

    AssignmentList *KursListBox_ = nullptr;
    std::vector<AssignmentList *> studentLists_;
    QLabel *KursSchZahl_ = nullptr;
    QCheckBox *Klasscheck_ = nullptr;
    QLabel *StaticText3_ = nullptr;
    QLabel *StaticText4_ = nullptr;
    QLabel *StaticText5_ = nullptr;
    std::vector<imSplitter *> splitters_;
    QFrame *Rectangle1_ = nullptr;
    QComboBox *PopupWahl_ = nullptr;
    QLabel *StaticText61_ = nullptr;
    AutoButton *Ausgang11_ = nullptr;
    AutoButton *Loeschen_ = nullptr;
    AutoButton *Speichern_ = nullptr;
};
