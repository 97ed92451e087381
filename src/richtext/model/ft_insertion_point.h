#pragma once

#include "richtext/model/ft_base.h"
#include "richtext/model/ft_insertion_offset.h"

class FTParagraph;
class FTParagraphProxy;

// The caret of a document: its position, horizontal place, blink state and the page part
// that shows its line. Reports position changes to the control.
class FTInsertionPoint : public FTBase {
public:
    FTInsertionPoint(RichTextControl *control, FTDocument *document, bool trackChanges);

    // Measures the caret's horizontal place on its paragraph's lines. While the paragraph waits
    // to be composed its lines are those from before the edit, so the place is measured again,
    // on the composed text, when it is next read.
    void calculateCaretOffset();
    void findProxy();
    bool getBias() const { return io_.bias; }
    // The horizontal place kept for moves by lines (measured now when `recalculate`).
    double getCaretOffset(bool recalculate);
    bool getCaretState() const { return caretState_; }
    FTParagraph *getCurrentParagraph() const;
    FTParagraphProxy *getCurrentProxyParagraph();
    // A copy of the position; moving it does not move the caret.
    FTInsertionOffset getOffset() const { return io_.clone(); }
    void reset();
    void setBias(bool bias) { io_.bias = bias; }
    void setCaretState(bool state) { caretState_ = state; }
    void setInsertionPoint(const FTInsertionOffset *position, bool recalculate);
    void setInsertionPoint(FTParagraph *paragraph, int offset, bool recalculate, bool bias);
    void setInsertionPoint(FTParagraphProxy *proxy, int offset, bool recalculate, bool bias);
    void setInsertionPoint(int paragraph, int offset, bool recalculate, bool bias);

    // The caret's own position object (what InsertionPointChanged passes as current).
    const FTInsertionOffset &position() const { return io_; }
    int currentProxyId() const { return currentProxyParagraph_; }

    // Where the paragraph's caret computation stores the horizontal place.
    double caretOffset = 0;

private:
    bool caretState_ = false;
    bool caretOffsetPending_ = false;   // measured on lines composed before an edit
    int currentProxyParagraph_ = -1;
    FTInsertionOffset io_;
    FTInsertionOffset previousInsertionOffset_;
    bool setProxy_ = true;
    bool trackChanges_;
};
