/*
 * Builds the control's working parts when it is first shown and takes them down again on closing
 * or destruction. open creates the document, then the undo manager, scroll bars and timers that
 * depend on it, and draws once all are in place; close releases them with the document last.
 * opened_ guards against a second opening, while initialized_ marks the span in which caret
 * changes are passed on.
 */
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_timers.h"
#include "richtext/undo/ruz_undo_manager.h"
#include "platform/announced_flavours.h"
#include "platform/clipboard_transfer.h"
#include "platform/freed_memory.h"
#include "platform/outside_drops.h"

#include <QApplication>
#include <QShowEvent>
#include <QTimer>

// The control's shell: construction, opening and closing, and the raisers the model calls.

VezevozadEzid::VezevozadEzid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VezevozadEzid"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);   // the control paints its whole area
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    setAcceptDrops(true);
    allowPictures = false;
    decodePicturesInBackground = true;
    setDefaultFont(QString());
    setDefaultFontSize(0);
    createEditActions();
    announcedFlavours_ = std::make_unique<platform::AnnouncedFlavours>();
}

VezevozadEzid::~VezevozadEzid()
{
    setEditMenuAutoEnable(true);   // a control that goes while it has the focus hands the items back
    close();
}

void VezevozadEzid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the control again adds no second filter, since Qt keeps one entry per filter object,
    // and open returns at once.
    if (window() != this)
        window()->installEventFilter(this);   // its closing settles a paste under way
    open();
}

void VezevozadEzid::open()
{
    if (opened_)
        return;
    // Set before any work, so a nested call, for example from a host's callback, does not start a
    // second opening.
    opened_ = true;
    setInhibitUpdates(true);
    // Milliseconds to ticks of 1/60 s: an interval of 400 ms gives 2 * 400 * 60 / 1000 = 48.
    tripleClickTime_ = 2 * QApplication::doubleClickInterval() * 60 / 1000;
    inhibitScroll_ = true;
    adjustDisplayPicture();
    if (NewDocument)
        doc_ = NewDocument(*this);
    // Covers both a host without NewDocument and one whose function returns nothing.
    if (!doc_)
        doc_ = std::make_unique<FTDocument>(this, BackgroundColor);
    setDoc(doc_.get());
    doc_->setPaginationInSteps(true);
    doc_->addDefaultTabStops(1, getDefaultTabStop());
    anchorOffset_ = FTInsertionOffset(doc_.get());
    undo_ = std::make_unique<RUZUndoManager>(*this, UndoLimit);
    openScrollbars();
    checkDisplayMode();
    adjustScrollbars();
    adjustScrollbarParameters();
    doc_->deleteAll();
    // The history is cleared after the document is emptied, so the user cannot undo the setup.
    undo_->clear();
    insertionPointTimer_ = std::make_unique<FTInsertionPointTimer>(this);
    updateTimer_ = std::make_unique<FTUpdateTimer>(this);
    paginationTimer_ = std::make_unique<QTimer>();
    paginationTimer_->setSingleShot(true);
    // A zero interval fires once the event loop is reached again, so several starts before then
    // lead to a single pass.
    paginationTimer_->setInterval(0);
    QObject::connect(paginationTimer_.get(), &QTimer::timeout, this, [this] { continuePagination(); });
    redrawTimer_ = std::make_unique<QTimer>();
    redrawTimer_->setSingleShot(true);
    redrawTimer_->setInterval(0);
    QObject::connect(redrawTimer_.get(), &QTimer::timeout, this, [this] { updateDraw(); });
    setInhibitUpdates(false);
    // Until here callInsertionPointChangedEvent drops caret changes, so the host hears none from
    // the setup.
    initialized_ = true;
    resize();
    draw();
    inhibitScroll_ = false;
    blinkCaret(false);
    // Raised last, when the host can already use the document, undo history and display.
    if (Open)
        Open();
}

void VezevozadEzid::close()
{
    // A second close, such as the destructor's after the host's own, finds no document and does
    // nothing.
    if (!opened_ || !doc_)
        return;
    outsideTransfer_.reset();   // a paste under way ends with its text
    pendingPaste_.reset();
    if (auto *timer = doc_->getUpdateDataTimer())
        timer->kill();
    // The host is told while the document and undo history still exist, so it can still read the
    // text.
    if (Close)
        Close();
    if (insertionPointTimer_)
        insertionPointTimer_->QTimer::stop();
    if (updateTimer_)
        updateTimer_->QTimer::stop();
    paginationTimer_.reset();
    redrawTimer_.reset();
    initialized_ = false;
    // The bars are held by QPointer, so one already destroyed reads as null and is skipped.
    for (FTScrollbar *bar : {hScrollbar_.data(), vScrollbar_.data()}) {
        if (bar)
            bar->Event_Close();
    }
    insertionPointTimer_.reset();
    updateTimer_.reset();
    display_ = QImage();
    textToLetGo_.reset();
    textLettingGo_.reset();
    if (undo_)
        undo_->dispose();
    undo_.reset();
    styleBinding.reset();
    // The base class was given a plain pointer in open; it is withdrawn before the document it
    // points to is destroyed.
    setDoc(nullptr);
    doc_.reset();
    // Comes after the document's release so that its memory can be among what is handed back.
    platform::returnFreedMemory();
    setVisibleCursorState(true);
}

void VezevozadEzid::callInsertionPointChangedEvent(const FTInsertionOffset &previous,
                                                   const FTInsertionOffset &current)
{
    if (initialized_)
        RichTextControl::callInsertionPointChangedEvent(previous, current);
}

void VezevozadEzid::setDefaultTabStop(double inches)
{
    RichTextControl::setDefaultTabStop(inches);
    // Before opening there is no document to change; open adds the stops from the stored value
    // itself.
    if (doc_)
        doc_->addDefaultTabStops(1, getDefaultTabStop());
}

void VezevozadEzid::raiseTextChanged()
{
    if (TextChanged)
        TextChanged();
}
