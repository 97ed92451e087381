/*
 * Lets the user choose a paper size and type four margins, and accepts them only when they fit the
 * page. The constructor builds the controls, fills them and connects the signals last. From then
 * on the fields hold the margins as text, which getMargins parses anew at each call. A menu change
 * updates `page_`, which verifyFields needs for its check. Both buttons record the outcome in
 * `result_` before they close the dialog.
 */
#include "editor/document_margins_window.h"

#include "editor/alert_sound.h"
#include "editor/dialog_fields.h"

#include "widgets/control_builders.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using dialogfields::label;
using dialogfields::lengthField;


DocumentMarginsWindow::DocumentMarginsWindow(double left, double right, double top, double bottom,
                                             int pageSize, const PaperSize &currentPage, QWidget *parent)
    : QDialog(parent), initialIndex_(pageSize), currentPage_(currentPage)
{
    setObjectName(QStringLiteral("DocumentMarginsWindow"));
    setWindowTitle(QStringLiteral("Seitenränder"));
    setFixedSize(331, 222);
    CreateControls();
    // The menu's signal is not connected yet, so this does not reach PageMarginMenu_Change; the
    // direct call after it fills `page_`.
    pageMarginMenu_->setCurrentIndex(pageSize);
    selectPageSize(pageSize);
    leftField_->setText(pagemargins::formatLength(left));
    rightField_->setText(pagemargins::formatLength(right));
    topField_->setText(pagemargins::formatLength(top));
    bottomField_->setText(pagemargins::formatLength(bottom));
    connect(applyButton_, &QPushButton::clicked, this, &DocumentMarginsWindow::ApplyButton_Action);
    connect(cancelButton_, &QPushButton::clicked, this, &DocumentMarginsWindow::CancelButton_Action);
    connect(pageMarginMenu_, &QComboBox::currentIndexChanged, this, &DocumentMarginsWindow::PageMarginMenu_Change);
}

void DocumentMarginsWindow::CreateControls()
{
    auto *group = new QGroupBox(QStringLiteral("Ränder des Dokuments"), this);
    group->setObjectName(QStringLiteral("DocumentGroupbox"));
    group->setGeometry(20, 58, 291, 111);
    // The fields and labels are placed in window coordinates, like the group box.
    const QPoint g = group->pos();
    // lengthField subtracts `g`, here (20, 58), so the window position (81, 92) becomes (61, 34)
    // inside the group box.
    leftField_ = lengthField(group, "LeftField", QRect(81, 92, 53, 22), g);
    rightField_ = lengthField(group, "RightField", QRect(236, 93, 53, 22), g);
    topField_ = lengthField(group, "TopField", QRect(81, 133, 53, 22), g);
    bottomField_ = lengthField(group, "BottomField", QRect(236, 131, 53, 22), g);
    label(group, "LeftLabel", "Links:", QRect(28, 92, 41, 20), g, Qt::AlignRight);
    label(group, "TopLabel", "Oben:", QRect(28, 134, 41, 20), g, Qt::AlignRight);
    label(group, "RightLabel", "Rechts:", QRect(179, 92, 45, 20), g, Qt::AlignRight);
    label(group, "BottomLabel", "Unten:", QRect(165, 133, 59, 20), g, Qt::AlignRight);
    applyButton_ = new QPushButton(QStringLiteral("Anwenden"), this);
    applyButton_->setObjectName(QStringLiteral("ApplyButton"));
    applyButton_->setGeometry(217, 182, 94, 20);
    applyButton_->setDefault(true);
    cancelButton_ = controls::makePushButton(this, QStringLiteral("Abbruch"), QRect(116, 182, 80, 20));
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    pageMarginMenu_ = new QComboBox(this);
    pageMarginMenu_->setObjectName(QStringLiteral("PageMarginMenu"));
    pageMarginMenu_->setGeometry(116, 13, 195, 20);
    pageMarginMenu_->addItems(pagemargins::paperSizeNames());
    // This label's parent is the dialog itself, so its origin is (0, 0).
    label(this, "PageMarginLabel", "Seitenformat:", QRect(20, 14, 90, 20), QPoint(), Qt::AlignLeft);
    // Each call links onto the end of the chain so far, so the calls must keep this order. The
    // menu comes last although it stands at the top.
    setTabOrder(leftField_, rightField_);
    setTabOrder(rightField_, topField_);
    setTabOrder(topField_, bottomField_);
    setTabOrder(bottomField_, applyButton_);
    setTabOrder(applyButton_, cancelButton_);
    setTabOrder(cancelButton_, pageMarginMenu_);
}

void DocumentMarginsWindow::selectPageSize(int index)
{
    pagemargins::paperSize(index, page_);
}

void DocumentMarginsWindow::PageMarginMenu_Change()
{
    selectPageSize(pageMarginMenu_->currentIndex());
}

// Reads the controls as they are now, so it also works after the dialog has closed, as long as the
// object exists. After a cancel it still gives what was typed; callers need getResult to tell the
// cases apart.
void DocumentMarginsWindow::getMargins(double &left, double &right, double &top, double &bottom,
                                       int &pageSize) const
{
    left = pagemargins::readLength(leftField_->text());
    right = pagemargins::readLength(rightField_->text());
    top = pagemargins::readLength(topField_->text());
    bottom = pagemargins::readLength(bottomField_->text());
    pageSize = pageMarginMenu_->currentIndex();
}

// Going back to the first index counts as unchanged: opened with index 2, switched to 4 and back
// to 2, the check uses `currentPage_` again and not the list's paper.
bool DocumentMarginsWindow::verifyFields() const
{
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    int index = 0;
    getMargins(left, right, top, bottom, index);
    // The page that will be applied: the chosen paper, or the document's page when the
    // index stays as it was.
    return pagemargins::marginsFit(index == initialIndex_ ? currentPage_ : page_, left, right, top, bottom);
}

void DocumentMarginsWindow::ApplyButton_Action()
{
    // A refusal leaves the dialog open with the typed values, and `result_` stays false.
    if (!verifyFields()) {
        alertsound::play();
        return;
    }
    // Set before done(), which emits the finished signals and ends exec(), so that whoever reacts
    // to them already reads the right result.
    result_ = true;
    hide();
    done(QDialog::Accepted);
}

// The close box goes through QDialog's reject() and not through here; `result_` then still has its
// initial false.
void DocumentMarginsWindow::CancelButton_Action()
{
    result_ = false;
    hide();
    done(QDialog::Rejected);
}

void DocumentMarginsWindow::keyPressEvent(QKeyEvent *event)
{
    // Must come before the base class call, because QDialog answers Escape with reject(), which
    // would discard the entries.
    if (event->key() == Qt::Key_Escape) {
        ApplyButton_Action();
        return;
    }
    QDialog::keyPressEvent(event);
}
