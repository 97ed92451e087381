/*
 * Runs the editor's periodic work: updating paragraph data in slices, blinking the caret and
 * carrying out deferred redraws. The data pass keeps its place in index_ between ticks, and
 * needsRestart_ records a request that arrives during a pass.
 */
#include "richtext/model/ft_timers.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/raw_pointer.h"
#include "richtext/model/rich_text_control.h"

#include <QElapsedTimer>

FTBaseTimer::FTBaseTimer(FTDocument *document, int periodMilliseconds) : doc_(document)
{
    setInterval(periodMilliseconds);
    setSingleShot(false);
}

void FTBaseTimer::kill()
{
    QTimer::stop();
    // With no document, step finds no paragraph and the pass ends.
    doc_ = nullptr;
}

void FTBaseTimer::restart()
{
    needsRestart_ = true;
    if (!isActive())
        QTimer::start();
}

FTUpdateDataTimer::FTUpdateDataTimer(FTDocument *document, int periodMilliseconds)
    : FTBaseTimer(document, periodMilliseconds)
{
    connect(this, &QTimer::timeout, this, &FTUpdateDataTimer::Event_Action);
}

void FTUpdateDataTimer::Event_Action()
{
    QElapsedTimer clock;
    clock.start();
    // The step comes before the clock check, so a slice of 0 still handles one paragraph.
    while (step() && clock.elapsed() < sliceMilliseconds_) {
    }
}

bool FTUpdateDataTimer::step()
{
    // A pass starting at the first paragraph covers earlier requests; only a later one calls for
    // another pass.
    if (index_ == 0)
        needsRestart_ = false;
    FTParagraph *paragraph = doc_ ? rawPointer(doc_->getParagraph(index_)) : nullptr;
    if (paragraph) {
        // A paragraph whose update fails is skipped, not taken again at every tick.
        try {
            paragraph->updateData();
        } catch (...) {
        }
        // Outside the try block, so a failed paragraph is passed over too.
        ++index_;
        return true;
    }
    index_ = 0;
    // A restart during the pass keeps the timer running, and the next tick begins again at index
    // 0.
    if (!needsRestart_)
        QTimer::stop();
    needsRestart_ = false;
    return false;
}

FTInsertionPointTimer::FTInsertionPointTimer(RichTextControl *control) : parentControl_(control)
{
    setInterval(333);
    connect(this, &QTimer::timeout, this, &FTInsertionPointTimer::Event_Action);
}

void FTInsertionPointTimer::start()
{
    QTimer::start();
    parentControl_->blinkCaret(true);
    // state_ is the phase the next tick will show.
    state_ = true;
}

void FTInsertionPointTimer::stop()
{
    QTimer::stop();
    parentControl_->blinkCaret(false);
    state_ = false;
}

void FTInsertionPointTimer::Event_Action()
{
    parentControl_->blinkCaret(state_);
    state_ = !state_;
}

FTUpdateTimer::FTUpdateTimer(RichTextControl *control) : parentControl_(control)
{
    setInterval(55);
    connect(this, &QTimer::timeout, this, &FTUpdateTimer::Event_Action);
}

FTUpdateTimer::~FTUpdateTimer()
{
    parentControl_ = nullptr;
}

void FTUpdateTimer::start()
{
    QTimer::start();
    parentControl_->update(true, true);
}

void FTUpdateTimer::stop()
{
    QTimer::stop();
    parentControl_->update(true, true);
}

void FTUpdateTimer::Event_Action()
{
    if (parentControl_)
        parentControl_->updateDraw();
}
