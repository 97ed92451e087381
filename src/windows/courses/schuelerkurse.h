#pragma once

#include "core/working_context.h"
#include "course_window.h"

#include <QHeaderView>

#include <optional>

class AssignmentList;
class AutoButton;
class Autolistbox;
class QComboBox;
class QFrame;
class QLabel;
class SelectCellLB;
class imSplitter;

// The student-to-courses window "Kurszuordnung": the students of the year group on the left
// (narrowed by a year label or class, surnames marked by a letter grid), every course of the
// window's kind in two lists beside them. Choosing a student selects his courses; the save
// button stores exactly the courses selected. The window copies the working context when it
// opens and lists and saves with that copy; the logic lives in course_membership.h.
class SchuelerKurse : public CourseWindow<SchuelerKurse> {
    Q_OBJECT

public:
    ~SchuelerKurse() override;

    // The save question has been asked in this window.
    bool zuerst = false;

    const WorkingContext &context() const { return context_; }
    QString kind() const { return KuA; }

    // The first course list takes this many courses, the second the rest.
    static constexpr int FirstListCourses = 35;
    // The letter grid is shown while the student list holds more students than this.
    static constexpr int LetterGridThreshold = 64;
    // The letter grid: row 0 "A" to "N", row 1 "O" to "Z" and two empty cells.
    static constexpr int LetterColumns = 14;
    static constexpr int LetterRows = 2;

    Autolistbox *SchListbox() const { return SchListbox_; }
    AssignmentList *KursListBox1() const { return KursListBox1_; }
    AssignmentList *KursListBox2() const { return KursListBox2_; }
    QLabel *StaticText3() const { return StaticText3_; }
    QLabel *StaticText4() const { return StaticText4_; }
    QComboBox *PopupWahl() const { return PopupWahl_; }
    SelectCellLB *Alpha() const { return Alpha_; }
    imSplitter *Splitter(int number) const { return splitters_[number - 1]; }
    QFrame *Rectangle1() const { return Rectangle1_; }
    AutoButton *Ausgang11() const { return Ausgang11_; }
    AutoButton *Speichern() const { return Speichern_; }
    AutoButton *Loeschen() const { return Loeschen_; }

    // Control handlers.
    void SchListbox_Change();
    void SchListbox_Open();
    void PopupWahl_Change();
    void PopupWahl_Open();
    void Alpha_Open();
    bool Alpha_CellClick(int row, int column, int x, int y);
    void Ausgang11_Action();
    void Speichern_Action();
    void Loeschen_Action();
    void Event_Open();

private:
    friend class CourseWindow<SchuelerKurse>;
    SchuelerKurse();

    void Layout();
    void CreateControls();
    AssignmentList *createCourseList(const QString &name, const QRect &geometry, const QList<int> &widths,
                                     QHeaderView::ResizeMode mode);
    void createStudentPanel();
    void connectHandlers();

    void KurseEintrag();
    void LoescheSelect();
    void KursSelect();
    bool ConfirmSpeichern();
    // The number of the selected student, if one is selected.
    std::optional<qint64> selectedStudent() const;

    WorkingContext context_;
    QString KuA;
    QWidget *content_ = nullptr;

    Autolistbox *SchListbox_ = nullptr;
    AssignmentList *KursListBox2_ = nullptr;
    AssignmentList *KursListBox1_ = nullptr;
    QLabel *StaticText3_ = nullptr;
    QLabel *StaticText4_ = nullptr;
    QComboBox *PopupWahl_ = nullptr;
    SelectCellLB *Alpha_ = nullptr;
    imSplitter *splitters_[3] = {};
    QFrame *Rectangle1_ = nullptr;
    AutoButton *Ausgang11_ = nullptr;
    AutoButton *Speichern_ = nullptr;
    AutoButton *Loeschen_ = nullptr;
};
