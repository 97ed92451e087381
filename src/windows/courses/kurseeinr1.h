#pragma once

#include "core/working_context.h"
#include "course_window.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QVector>

class AutoButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace platform {
class ListBox;
}

// The course set-up window "Kurse einrichten": the subjects of the year group's subject list
// for the window's course kind, the courses of the chosen subject in rows of number, teacher,
// weekday, start time and place, and the buttons that create courses and save the rows. The
// window copies the working context when it opens and lists, creates and saves with that copy.
// The logic lives in course_setup.h.
class KurseEinr1 : public CourseWindow<KurseEinr1> {
    Q_OBJECT

public:
    ~KurseEinr1() override;

    // Element 2: the number of courses of the subject shown (also beyond the visible rows).
    QVector<int> KAnzahl = QVector<int>(7, 0);

    // The context copied at opening and the course kind of the window ("N" or "F").
    const WorkingContext &context() const { return context_; }
    QString kind() const { return KuA; }

    // Controls; an array accessor answers nullptr for an index without member. The course
    // rows grow with the subject shown: every course has a row.
    platform::ListBox *FachList() const { return FachList_; }
    QLabel *Fachnam() const { return Fachnam_; }
    QLabel *st(int index) const { return st_.value(index); }
    QLineEdit *KurseWP1() const { return KurseWP1_; }
    QLineEdit *WK1(int index) const { return WK1_.value(index); }
    QLineEdit *WK1L(int index) const { return WK1L_.value(index); }
    QPushButton *KuEinrichten() const { return KuEinrichten_; }
    QPushButton *KuLehrer() const { return KuLehrer_; }
    QFrame *Line1() const { return Line1_; }
    QLineEdit *WP1KuNr(int index) const { return WP1KuNr_.value(index); }
    QPushButton *KuEinrichten1() const { return KuEinrichten1_; }
    QLineEdit *WK1Z(int index) const { return WK1Z_.value(index); }
    QComboBox *WK1Tag(int index) const { return WK1Tag_.value(index); }
    QLineEdit *Ort(int index) const { return Ort_.value(index); }
    AutoButton *Ausgang11() const { return Ausgang11_; }
    // The number of course rows the window has (at least ten).
    int rowCount() const { return int(WK1_.size()); }

    // Control handlers.
    void FachList_Change();
    bool WK1_KeyDown(int row);
    bool WK1L_KeyDown(int row);
    bool WK1Z_KeyDown(int row);
    bool Ort_KeyDown(int row);
    void KuEinrichten_Action();
    void KuLehrer_Action();
    void KuEinrichten1_Action();
    void Ausgang11_Action();

    void Event_Open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class CourseWindow<KurseEinr1>;
    KurseEinr1();

    void Layout();
    void CreateControls();
    void addCourseRow();
    // Makes rows for `count` courses (at least the ten visible ones) and fits the panel to them.
    void ensureRows(int count);
    void orderTabs();
    void connectHandlers();

    void KurseLoesch();
    void Eintrag();
    void LehrerSpeichern();
    void KursEinfueg(const QString &code, int count, int existing);
    // The rows the arrow keys move through: those of the courses shown.
    int navigableRows() const;
    // The down and up arrows: the focus goes to the column's field of the next or previous
    // row, wrapping at both ends of the rows in use.
    void moveVertically(int row, const QList<QLineEdit *> &column);
    // The keys of the teacher, start-time and place fields: left to the course field of the
    // row, up and down in the teacher column.
    bool teacherColumnKeyDown(int row);
    // Gives the field the focus and scrolls its row into view.
    void focusOn(QLineEdit *field);

    WorkingContext context_;
    QString KuA;
    QList<qint64> Kunummern;   // the courses of the subject shown, in query order
    QString shownCode_;        // the subject whose courses the rows show

    QWidget *content_ = nullptr;
    QScrollArea *rowArea_ = nullptr;
    QWidget *rowPanel_ = nullptr;
    platform::ListBox *FachList_ = nullptr;
    QLabel *Fachnam_ = nullptr;
    QMap<int, QLabel *> st_;
    QLineEdit *KurseWP1_ = nullptr;
    QList<QLineEdit *> WK1_, WK1L_, WP1KuNr_, WK1Z_, Ort_;
    QList<QComboBox *> WK1Tag_;
    QPushButton *KuEinrichten_ = nullptr;
    QPushButton *KuLehrer_ = nullptr;
    QFrame *Line1_ = nullptr;
    QPushButton *KuEinrichten1_ = nullptr;
    AutoButton *Ausgang11_ = nullptr;
};
