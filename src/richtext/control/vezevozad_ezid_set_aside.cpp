#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_timers.h"
#include "richtext/undo/ruz_undo_manager.h"
#include "platform/clipboard_transfer.h"
#include "platform/freed_memory.h"

#include <QTimer>
#include <QWindow>

// A text taken out of the control whole while another is read in its place, and put back.

SetAsideText::SetAsideText(std::unique_ptr<FTDocument> document, std::unique_ptr<RUZUndoManager> undo, QPoint view)
    : document_(std::move(document)), undo_(std::move(undo)), view_(view)
{
}

SetAsideText::SetAsideText(SetAsideText &&other) noexcept = default;

SetAsideText &SetAsideText::operator=(SetAsideText &&other) noexcept
{
    if (this != &other) {
        giveUp();
        document_ = std::move(other.document_);
        undo_ = std::move(other.undo_);
        view_ = other.view_;
    }
    return *this;
}

SetAsideText::~SetAsideText()
{
    giveUp();
}

// As a closing control lets its text go: the undo records first, then the document.
void SetAsideText::giveUp()
{
    if (undo_)
        undo_->dispose();
    undo_.reset();
    if (!document_)
        return;
    if (auto *timer = document_->getUpdateDataTimer())
        timer->kill();
    document_.reset();
    platform::returnFreedMemory();
}

bool SetAsideText::giveUpPart()
{
    // About a millisecond of work a part.
    constexpr int kPagesOrParagraphs = 1000;
    if (undo_) {
        undo_->dispose();
        undo_.reset();
        return true;
    }
    if (document_ && document_->letGoOfSome(kPagesOrParagraphs))
        return true;
    giveUp();
    return false;
}

SetAsideText VezevozadEzid::setTextAside()
{
    settlePendingPaste();   // the text kept aside holds the photo, never its placeholder
    // A text replaced before and not yet let go is not held beside two.
    textToLetGo_.reset();
    textLettingGo_.reset();
    const QPoint view(hScrollbar_ ? hScrollbar_->value() : 0, vScrollbar_ ? vScrollbar_->value() : 0);
    std::unique_ptr<FTDocument> empty = doc_->copyOfSettings(*this);
    empty->takeClippingPageOf(*doc_);
    SetAsideText aside(std::exchange(doc_, std::move(empty)),
                       std::exchange(undo_, std::make_unique<RUZUndoManager>(*this, UndoLimit)), view);
    setDoc(doc_.get());
    doc_->setPaginationInSteps(true);
    doc_->deleteAll();
    forgetDocumentState();
    // The text that comes in is shown from its start.
    vScrollTo(0);
    hScrollTo(0);
    return aside;
}

void VezevozadEzid::putBack(SetAsideText text)
{
    outsideTransfer_.reset();   // a paste under way ends with the text that goes
    pendingPaste_.reset();
    undo_->dispose();
    undo_ = std::move(text.undo_);
    text.document_->takeClippingPageOf(*doc_);
    std::unique_ptr<FTDocument> replaced = std::exchange(doc_, std::move(text.document_));
    setDoc(doc_.get());
    forgetDocumentState();
    if (auto *timer = replaced->getUpdateDataTimer())
        timer->kill();
    resize();
    update(true, true);
    hScrollTo(text.view_.x());
    vScrollTo(text.view_.y());
    // The text that gave way (read in part or whole) goes once the text back is on the screen,
    // its release not before it.
    letGoOnceDrawn(SetAsideText(std::move(replaced), nullptr, QPoint()));
}

void VezevozadEzid::letGoOnceDrawn(SetAsideText text)
{
    const QWindow *shown = window()->windowHandle();
    if (!isVisible() || !shown || !shown->isExposed())
        return;   // `text` is let go as it ends here
    textToLetGo_.emplace(std::move(text));
    // The paint that shows the text drawn in its place comes without any step of the user.
    QWidget::update();
}

void VezevozadEzid::letGoTextDrawnOver()
{
    if (!textToLetGo_)
        return;
    // After this paint has reached the screen, from the next pass of the event loop on: a part
    // in each, so that a key typed meanwhile waits for one part at most.
    textLettingGo_ = std::exchange(textToLetGo_, std::nullopt);
    if (!lettingGoTimer_) {
        lettingGoTimer_ = new QTimer(this);
        lettingGoTimer_->setInterval(0);
        connect(lettingGoTimer_, &QTimer::timeout, this, &VezevozadEzid::letGoOfAPart);
    }
    lettingGoTimer_->start();
}

void VezevozadEzid::letGoOfAPart()
{
    if (textLettingGo_ && textLettingGo_->giveUpPart())
        return;
    textLettingGo_.reset();
    lettingGoTimer_->stop();
}

void VezevozadEzid::forgetDocumentState()
{
    anchorOffset_ = FTInsertionOffset(doc_.get());
    styleBinding.reset();
    lastClickOffset_ = FTInsertionOffset();
    anchorLeft_ = FTInsertionOffset();
    anchorRight_ = FTInsertionOffset();
    lastEndPosition_ = FTInsertionOffset();
    currentInsertionOffset_ = FTInsertionOffset();
    imageResizeOffset_ = FTInsertionOffset();
    currentResizePicture_.reset();
    targetResizePicture_.reset();
    targetCustomObject_.reset();
    drawnBands_.clear();
    drawnStates_.clear();
    drawnCaretProxy_ = {nullptr, -1};
    invalidateBackground();
}
