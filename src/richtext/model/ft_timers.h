#pragma once

#include <QTimer>

class FTDocument;
class RichTextControl;

// A timer bound to a document that can be killed and restarted. Off until `restart`.
class FTBaseTimer : public QTimer {
public:
    FTBaseTimer(FTDocument *document, int periodMilliseconds);

    // Off, and the document dropped.
    void kill();
    // Runs (repeating); a pass already walking goes on and is followed by one more.
    void restart();

    FTDocument *document() const { return doc_; }
    int index() const { return index_; }
    bool needsRestart() const { return needsRestart_; }

protected:
    FTDocument *doc_;
    int index_ = 0;
    bool needsRestart_ = false;
};

// The document's background pass: paragraphs' updateData, as many as fit into a time slice
// of a few milliseconds per tick (at least one), off after a full pass unless restarted
// meanwhile.
class FTUpdateDataTimer : public FTBaseTimer {
public:
    FTUpdateDataTimer(FTDocument *document, int periodMilliseconds);

    // One tick.
    void Event_Action();
    // The time one tick may take; 0 handles one paragraph per tick.
    void setSliceMilliseconds(int milliseconds) { sliceMilliseconds_ = milliseconds; }

private:
    // Handles the paragraph at index; false when the pass found its end.
    bool step();

    int sliceMilliseconds_ = 4;
};

// Blinks the caret every 333 ms while the control has the focus.
class FTInsertionPointTimer : public QTimer {
public:
    explicit FTInsertionPointTimer(RichTextControl *control);

    void start();
    void stop();
    void Event_Action();

private:
    RichTextControl *parentControl_;
    bool state_ = false;
};

// Carries out a deferred redraw every 55 ms while the control has the focus.
class FTUpdateTimer : public QTimer {
public:
    explicit FTUpdateTimer(RichTextControl *control);
    ~FTUpdateTimer() override;

    void start();
    void stop();
    void Event_Action();

private:
    RichTextControl *parentControl_;
};
