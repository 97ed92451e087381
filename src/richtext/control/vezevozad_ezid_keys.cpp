#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"

#include <QKeyEvent>

// Keyboard dispatch.

void VezevozadEzid::keyPressEvent(QKeyEvent *event)
{
    const std::optional<KeyInput> input = keyInputFromQt(event->key(), event->modifiers(), event->text());
    if (!input || !callKeyDown(*input))
        QWidget::keyPressEvent(event);
}

bool VezevozadEzid::focusNextPrevChild(bool)
{
    return false;   // Tab is typed into the text
}

bool VezevozadEzid::callKeyDown(const KeyInput &input)
{
    if (inMouseDownEvent_ || !doc_)
        return true;
    setVisibleCursorState(false);
    const bool previous = setInhibitUpdates(true);
    if (FTInsertionPoint *ip = doc_->getInsertionPoint()) {
        FTParagraph *paragraph = ip->getCurrentParagraph();
        if (paragraph && ip->getOffset().offset > paragraph->getLength())
            ip->setInsertionPoint(paragraph, paragraph->getLength(), false, false);
    }
    const bool hostTook = KeyDown && KeyDown(input.key);
    if (!hostTook) {
        switch (routeKey(input)) {
        case KeyRoute::Platform:
            setInhibitUpdates(previous);
            return false;
        case KeyRoute::PageKey:
            setInhibitUpdates(previous);
            handlePageKey(input);
            return true;
        case KeyRoute::Arrow:
        case KeyRoute::Deletion:
        case KeyRoute::Typed:
        case KeyRoute::Swallowed:
            break;
        }
    }
    if (FTInsertionPoint *ip = doc_->getInsertionPoint())
        ip->setCaretState(true);
    setInhibitUpdates(previous);
    updateFlag = true;
    scrollToCaretFlag = true;
    return true;
}

void VezevozadEzid::handlePageKey(const KeyInput &input)
{
    if (!vScrollbar_)
        return;
    const int page = getDisplayHeight();
    switch (input.navigation) {
    case KeyInput::Navigation::PageUp:
        vScrollTo(vScrollbar_->value() - page);
        break;
    case KeyInput::Navigation::PageDown:
        vScrollTo(vScrollbar_->value() + page);
        break;
    default:
        break;
    }
}
