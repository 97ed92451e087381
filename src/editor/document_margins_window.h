#pragma once

#include "editor/page_margins.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The paper size and the four page margins (inches), for one use: filled by the
// constructor, shown modally, read through getResult and getMargins.
class DocumentMarginsWindow : public QDialog {
    Q_OBJECT

public:
    // currentPage is the document's page now: it stays when the paper index is not changed,
    // so the margins are checked against it.
    DocumentMarginsWindow(double left, double right, double top, double bottom, int pageSize,
                          const PaperSize &currentPage, QWidget *parent = nullptr);

    void getMargins(double &left, double &right, double &top, double &bottom, int &pageSize) const;
    bool getResult() const { return result_; }

    void ApplyButton_Action();
    void CancelButton_Action();
    void PageMarginMenu_Change();

    QLineEdit *LeftField() const { return leftField_; }
    QLineEdit *RightField() const { return rightField_; }
    QLineEdit *TopField() const { return topField_; }
    QLineEdit *BottomField() const { return bottomField_; }
    QComboBox *PageMarginMenu() const { return pageMarginMenu_; }

protected:
    // Escape presses "Anwenden" as Return does; the close box cancels.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    void selectPageSize(int index);
    bool verifyFields() const;

    int initialIndex_;
    PaperSize currentPage_;
    PaperSize page_{0, 0};
    bool result_ = false;
    QLineEdit *leftField_ = nullptr;
    QLineEdit *rightField_ = nullptr;
    QLineEdit *topField_ = nullptr;
    QLineEdit *bottomField_ = nullptr;
    QComboBox *pageMarginMenu_ = nullptr;
    QPushButton *applyButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};
