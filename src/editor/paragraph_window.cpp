/*
 * Runs the dialog for a paragraph's indents and spacing. The constructor builds the controls and
 * fills them from the margins it is given; from then on the text fields hold the values, and
 * getMargins reads them afresh at each call. Applying checks the values against the document and
 * ends the dialog only when they fit. The document itself is not changed here: the caller does
 * that after the dialog has closed.
 */
#include "editor/paragraph_window.h"

#include "editor/alert_sound.h"
#include "editor/dialog_fields.h"
#include "editor/page_margins.h"

#include "widgets/control_builders.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using dialogfields::label;
using dialogfields::lengthField;

namespace {

// The first indent with a minus sign in front of the digits when it is negative.
QString signedLength(double inches)
{
    // The sign is put in front by hand and the digits come from the absolute value: -0.5 becomes
    // "-" and the text for 0.50.
    return (inches < 0 ? QStringLiteral("-") : QString()) + pagemargins::formatLength(std::abs(inches));
}

double readSignedLength(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The rest after the sign goes through readLength, which trims it again, so a space between
    // the minus sign and the digits does no harm.
    if (trimmed.startsWith(u'-'))
        return -pagemargins::readLength(trimmed.mid(1));
    return pagemargins::readLength(trimmed);
}

} // namespace

ParagraphWindow::ParagraphWindow(FTDocument &doc, const ParagraphMargins &margins, QWidget *parent)
    : QDialog(parent), doc_(doc)
{
    setObjectName(QStringLiteral("ParagraphWindow"));
    setWindowTitle(QStringLiteral("Absatzformat"));
    setFixedSize(345, 196);
    // Creates the fields that the next lines fill; before it they are null.
    CreateControls();
    firstField_->setText(signedLength(margins.first));
    leftField_->setText(pagemargins::formatLength(margins.left));
    rightField_->setText(pagemargins::formatLength(margins.right));
    beforeField_->setText(pagemargins::formatLength(margins.before));
    afterField_->setText(pagemargins::formatLength(margins.after));
    connect(applyButton_, &QPushButton::clicked, this, &ParagraphWindow::ApplyButton_Action);
    connect(cancelButton_, &QPushButton::clicked, this, &ParagraphWindow::CancelButton_Action);
}

void ParagraphWindow::CreateControls()
{
    auto *margins = new QGroupBox(QStringLiteral("Ränder"), this);
    margins->setObjectName(QStringLiteral("MarginsGroupbox"));
    margins->setGeometry(20, 14, 145, 130);
    const QPoint m = margins->pos();
    firstField_ = lengthField(margins, "FirstField", QRect(88, 43, 53, 22), m, true);
    leftField_ = lengthField(margins, "LeftField", QRect(88, 77, 53, 22), m);
    rightField_ = lengthField(margins, "RightField", QRect(88, 111, 53, 22), m);
    label(margins, "LeftLabel", "Links:", QRect(35, 77, 41, 20), m, Qt::AlignRight);
    label(margins, "RightLabel", "Rechts:", QRect(28, 112, 48, 20), m, Qt::AlignRight);
    label(margins, "FirstLabel", "Beginn:", QRect(28, 44, 48, 20), m, Qt::AlignRight);
    auto *space = new QGroupBox(QStringLiteral("Abstand"), this);
    space->setObjectName(QStringLiteral("SpaceGroupbox"));
    space->setGeometry(177, 14, 148, 130);
    const QPoint s = space->pos();
    // The rectangles count from the dialog's corner, not the group box's: 254 would lie outside a
    // box 148 wide. The box's position goes along for that reason; the field belongs 254 - 177 =
    // 77 from the box's left edge.
    beforeField_ = lengthField(space, "BeforeField", QRect(254, 51, 53, 22), s);
    afterField_ = lengthField(space, "AfterField", QRect(254, 85, 53, 22), s);
    label(space, "AfterLabel", "Nach:", QRect(204, 86, 38, 20), s, Qt::AlignRight);
    label(space, "BeforeLabel", "Vor:", QRect(196, 54, 46, 20), s, Qt::AlignRight);
    applyButton_ = new QPushButton(QStringLiteral("Anwenden"), this);
    applyButton_->setObjectName(QStringLiteral("ApplyButton"));
    applyButton_->setGeometry(224, 156, 101, 20);
    // Enter in one of the fields applies.
    applyButton_->setDefault(true);
    cancelButton_ = controls::makePushButton(this, QStringLiteral("Abbruch"), QRect(132, 156, 80, 20));
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    setTabOrder(firstField_, leftField_);
    setTabOrder(leftField_, rightField_);
    setTabOrder(rightField_, beforeField_);
    setTabOrder(beforeField_, afterField_);
    setTabOrder(afterField_, applyButton_);
    setTabOrder(applyButton_, cancelButton_);
}

ParagraphMargins ParagraphWindow::getMargins() const
{
    // The order is that of the struct's members: first, left, right, before, after.
    return {readSignedLength(firstField_->text()), pagemargins::readLength(leftField_->text()),
            pagemargins::readLength(rightField_->text()), pagemargins::readLength(beforeField_->text()),
            pagemargins::readLength(afterField_->text())};
}

bool ParagraphWindow::verifyData() const
{
    const ParagraphMargins margins = getMargins();
    // The spacing before and after takes no part in the check.
    return paragraphmargins::fit(doc_, margins.left, margins.right, margins.first);
}

void ParagraphWindow::ApplyButton_Action()
{
    // Values that do not fit leave the dialog open with what was typed, so the user can correct
    // it.
    if (!verifyData()) {
        alertsound::play();
        return;
    }
    // Set before the dialog ends, since the caller goes by getResult once exec returns.
    result_ = true;
    hide();
    done(QDialog::Accepted);
}

void ParagraphWindow::CancelButton_Action()
{
    result_ = false;
    hide();
    done(QDialog::Rejected);
}
