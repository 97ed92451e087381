#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_document.h"
#include "platform/graphics.h"

#include <QContextMenuEvent>
#include <QMenu>

// The contextual menu and printing.

void VezevozadEzid::contextMenuEvent(QContextMenuEvent *event)
{
    // Whatever happens below, the press that opened the menu is over.
    inMouseDownEvent_ = false;
    inMouseDrag_ = false;
    if (!doc_ || !ConstructContextualMenu)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ContextualMenu"));
    const QPoint at = event->pos();
    if (!ConstructContextualMenu(menu, at.x(), at.y()) || menu.isEmpty())
        return;
    if (QAction *chosen = menu.exec(event->globalPos()); chosen && ContextualMenuAction)
        ContextualMenuAction(*chosen);
    event->accept();
}

void VezevozadEzid::print(platform::Graphics &g, const PrinterSetup &setup, int firstPage, int lastPage,
                          const std::function<void()> &nextSheet)
{
    if (!doc_)
        return;
    const bool previous = setInhibitUpdates(true);
    // The document lays itself out for the printer and restores page, margins and zoom on
    // every exit; edit view prints with its own margins.
    const DisplayMargins margins = doc_->getDisplayMargins();
    if (Mode == EditView)
        doc_->setMargins(EditViewPrintMargin, EditViewPrintMargin, EditViewPrintMargin, EditViewPrintMargin);
    try {
        doc_->print(g, setup, firstPage, lastPage, nextSheet);
    } catch (...) {
        doc_->setMargins(margins);
        setInhibitUpdates(previous);
        updateFull();
        throw;
    }
    doc_->setMargins(margins);
    setInhibitUpdates(previous);
    updateFull();
}
