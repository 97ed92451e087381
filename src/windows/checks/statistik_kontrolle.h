#pragma once

#include "core/working_context.h"

#include <QMainWindow>
#include <QMap>
#include <QStringList>

class AutoButton;
class Autolistbox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace platform {
class Database;
class ListBox;
}

namespace checkswindow {
class FieldListBox;
class SortListBox;
}

// The check and export window "Kontrolle, Statistik, Im- und Export": the course and student
// checks (tab "Kontrolle"), the course export files and report remarks (tab "Export") and the
// export of chosen table fields (tab "Excel-Export"), with the student list on the left and
// the course list on the right. The logic lives in src/checks/; the window forwards its
// controls' events there with the context it copied when it opened.
class StatistikKontrolle : public QMainWindow {
    Q_OBJECT

public:
    enum Tab { KontrolleTab = 0, ExportTab = 1, ExcelExportTab = 2 };

    // The one check and export window; created (and shown) when none is open.
    static StatistikKontrolle *instance();
    // The entry of the menu commands and the start window: creates the window for the current
    // working area, or takes the open one over to it; selects the tab and brings it to the front.
    static void showOnTab(int tab);
    ~StatistikKontrolle() override;

    // Properties.
    bool verschluesselt = false;
    QString CurrentTable;
    QStringList asFieldName;
    QStringList asChosenField;
    QStringList asSortField;

    // The context the window works on.
    const WorkingContext &context() const { return context_; }

    // Controls, one accessor per name; `s` takes the label's index 1 to 17.
    QTabWidget *TabPanel1() const { return TabPanel1_; }
    QPushButton *KursKontr() const { return KursKontr_; }
    QLabel *s(int index) const { return s_.value(index); }
    QPushButton *LehrerKontrolle1() const { return LehrerKontrolle1_; }
    QPushButton *Kursexport1() const { return Kursexport1_; }
    QPushButton *Kursexport() const { return Kursexport_; }
    QCheckBox *CheckBox1() const { return CheckBox1_; }
    QPushButton *SchKontr() const { return SchKontr_; }
    QPushButton *KlassSuch() const { return KlassSuch_; }
    QCheckBox *CheckPrev() const { return CheckPrev_; }
    AutoButton *AutoButton2() const { return AutoButton2_; }
    platform::ListBox *lbSortField() const;
    QPushButton *pbExpTAB1() const { return pbExpTAB1_; }
    QPushButton *pbExpTAB() const { return pbExpTAB_; }
    QComboBox *PopCode() const { return PopCode_; }
    QLabel *InfoKomp() const { return InfoKomp_; }
    platform::ListBox *lbTable() const { return lbTable_; }
    platform::ListBox *lbFieldExport() const;
    QPushButton *Kursexport2() const { return Kursexport2_; }
    QCheckBox *Prowo() const { return Prowo_; }
    QCheckBox *Engage() const { return Engage_; }
    QComboBox *SchWahl() const { return SchWahl_; }
    Autolistbox *ListBox2() const { return ListBox2_; }
    QComboBox *KuWahl() const { return KuWahl_; }
    Autolistbox *ListBox1() const { return ListBox1_; }
    QToolButton *BevelButton1() const { return BevelButton1_; }
    AutoButton *Ausgang11() const { return Ausgang11_; }

    // Control handlers.
    void TabPanel1_Change();
    void KursKontr_Action();
    void LehrerKontrolle1_Action();
    void Kursexport1_Action();
    void Kursexport_Action();
    void CheckBox1_Action();
    void CheckBox1_Open();
    void SchKontr_Action();
    void KlassSuch_Action();
    void AutoButton2_Action();
    bool lbSortField_KeyDown(const QString &key);
    void lbSortField_DropObject(const QStringList &texts);
    void pbExpTAB1_Action();
    void pbExpTAB_Action();
    bool InfoKomp_MouseDown();
    bool lbTable_CellClick(int row);
    QStringList lbFieldExport_DragRow() const;
    // `optionKey`: the Option (Alt) key was held while the box was clicked.
    void lbFieldExport_CellAction(int row, bool optionKey);
    void Kursexport2_Action();
    void SchWahl_Change();
    void SchWahl_Open();
    void ListBox2_Open();
    void KuWahl_Change();
    void ListBox1_Open();
    void BevelButton1_Action();
    void Ausgang11_Action();

    // Methods.
    void Event_Open();
    void export_();
    void ExportBem();
    void DisplayTables();
    void SetFieldNamesAndNum();
    void DisplayAllFieldNames();
    void SetChosenField();
    void SetSortField();
    void ExportSelectFields(const QString &separator, const QString &extension);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StatistikKontrolle();
    void CreateControls();
    void connectHandlers();
    void showTabControls(int tab);
    // Takes over the working area of the current context (its kind, the heading of the
    // export tab, the course list).
    void applyWorkingArea();
    QList<int> selectedCourses() const;
    platform::Database *database() const;

    template <typename Control>
    Control *onTab(int tab, Control *control)
    {
        tabControls_[tab].append(control);
        return control;
    }

    WorkingContext context_;
    QList<QWidget *> tabControls_[3];

    QTabWidget *TabPanel1_ = nullptr;
    QPushButton *KursKontr_ = nullptr;
    QMap<int, QLabel *> s_;
    QPushButton *LehrerKontrolle1_ = nullptr;
    QPushButton *Kursexport1_ = nullptr;
    QPushButton *Kursexport_ = nullptr;
    QCheckBox *CheckBox1_ = nullptr;
    QPushButton *SchKontr_ = nullptr;
    QPushButton *KlassSuch_ = nullptr;
    QCheckBox *CheckPrev_ = nullptr;
    AutoButton *AutoButton2_ = nullptr;
    checkswindow::SortListBox *lbSortField_ = nullptr;
    QPushButton *pbExpTAB1_ = nullptr;
    QPushButton *pbExpTAB_ = nullptr;
    QComboBox *PopCode_ = nullptr;
    QLabel *InfoKomp_ = nullptr;
    platform::ListBox *lbTable_ = nullptr;
    checkswindow::FieldListBox *lbFieldExport_ = nullptr;
    QPushButton *Kursexport2_ = nullptr;
    QCheckBox *Prowo_ = nullptr;
    QCheckBox *Engage_ = nullptr;
    QComboBox *SchWahl_ = nullptr;
    Autolistbox *ListBox2_ = nullptr;
    QComboBox *KuWahl_ = nullptr;
    Autolistbox *ListBox1_ = nullptr;
    QToolButton *BevelButton1_ = nullptr;
    AutoButton *Ausgang11_ = nullptr;
};
