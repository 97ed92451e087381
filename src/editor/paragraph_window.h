/*
 * Declares a modal dialog whose outcome is read after it has closed: getResult says whether the
 * values were applied, and getMargins reads them from the fields, so the dialog object must still
 * exist then.
 */
#pragma once

#include "editor/paragraph_margins.h"

#include <QDialog>

class FTDocument;
class QLineEdit;
class QPushButton;

// The indents and spacing of paragraphs, for one use: filled by the constructor, shown
// modally, read through getResult and getMargins.
class ParagraphWindow : public QDialog {
    Q_OBJECT

public:
    ParagraphWindow(FTDocument &doc, const ParagraphMargins &margins, QWidget *parent = nullptr);

    ParagraphMargins getMargins() const;
    bool getResult() const { return result_; }
    // Whether the values now in the fields fit the document; it changes nothing.
    bool verifyData() const;

    void ApplyButton_Action();
    void CancelButton_Action();

    QLineEdit *FirstField() const { return firstField_; }
    QLineEdit *LeftField() const { return leftField_; }
    QLineEdit *RightField() const { return rightField_; }
    QLineEdit *BeforeField() const { return beforeField_; }
    QLineEdit *AfterField() const { return afterField_; }

private:
    void CreateControls();

    // Held by reference: the document must outlive the dialog.
    FTDocument &doc_;
    // Stays false when the dialog is left by Escape or its close box.
    bool result_ = false;
    QLineEdit *firstField_ = nullptr;
    QLineEdit *leftField_ = nullptr;
    QLineEdit *rightField_ = nullptr;
    QLineEdit *beforeField_ = nullptr;
    QLineEdit *afterField_ = nullptr;
    QPushButton *applyButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};
