#pragma once

// A text holding a picture between two words, in a control whose drags out are dropped as the
// platform would drop them.

#include "control_host.h"
#include "input_events.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_picture.h"

#include <QDrag>
#include <QDropEvent>
#include <QFocusEvent>
#include <QImage>
#include <QMimeData>

#include <functional>
#include <memory>

// A control whose drags out are dropped, as the platform would, at a point of a target control:
// itself, or another control as a copy.
class DroppingControl : public VezevozadEzid {
public:
    using VezevozadEzid::VezevozadEzid;
    QPoint dropAt;
    QRect outline;   // the pixmap's size and hot spot the drag showed
    VezevozadEzid *target = nullptr;
    // Sees the drag's data as the drag starts, before anything is dropped.
    std::function<void(const QMimeData &)> started;

protected:
    Qt::DropAction execDrag(QDrag &drag, Qt::DropActions actions) override
    {
        outline = QRect(drag.hotSpot(), drag.pixmap().size());
        if (started)
            started(*drag.mimeData());
        QWidget *into = target ? target : this;
        QDragEnterEvent enter(dropAt, actions, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(into, &enter);
        QDropEvent drop(dropAt, actions, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(target ? Qt::CopyAction : Qt::MoveAction);
        QApplication::sendEvent(into, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
};

// "ab", a picture of 100 x 80 (or an inline object `make` builds) and "cd" in one paragraph,
// the control focused, time in ticks the test sets.
struct PictureHost : ControlHost {
    int ticks = 1000;
    int singleClicks = 0;

    // Normal view is unaligned; page view centres the page.
    explicit PictureHost(int mode = VezevozadEzid::NormalView, QSize size = QSize(700, 500),
                         const std::function<std::shared_ptr<FTPicture>(RichTextControl *)> &make = nullptr)
        : ControlHost(mode, size, [](QWidget *parent) { return new DroppingControl(parent); })
    {
        if (mode == VezevozadEzid::NormalView)
            control->DisplayAlignment = 0;
        control->currentTicks = [this] { return ticks; };
        control->SingleClick = [this](int, int) { ++singleClicks; };
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(control, &focus);
        QImage image(100, 80, QImage::Format_ARGB32);
        image.fill(QColor(0x33, 0x88, 0xCC));
        input_events::type(control, QStringLiteral("ab"));
        if (make)
            control->getDoc()->insertPicture(make(control));
        else
            control->insertPicture(image);
        input_events::type(control, QStringLiteral("cd"));
        control->update(true, true);
        input_events::hover(control, QPoint(400, 300));   // the pointer, hidden by typing, shows again
    }

    DroppingControl *dropping() const { return static_cast<DroppingControl *>(control); }

    FTPicture *picture() const
    {
        FTDocument *doc = control->getDoc();
        for (int paragraph = doc->getParagraphCount() - 1; paragraph >= 0; --paragraph) {
            for (int offset = 1; offset <= 5; ++offset) {
                if (FTPicture *p = doc->getPictureAtOffset(doc->newInsertionOffset(paragraph, offset)))
                    return p;
            }
        }
        return nullptr;
    }

    // The picture's rectangle on the display.
    QRect pictureRect() const
    {
        FTPage *page = nullptr;
        int x = 0;
        int y = 0;
        control->findPictureCoordinates(picture(), page, x, y);
        int displayX = 0;
        int displayY = 0;
        control->convertPageToDisplayCoordinates(page->getAbsolutePage(), x, y, displayX, displayY);
        return QRect(displayX + control->xDisplayAlignmentOffset, displayY, picture()->getPicture().width(),
                     picture()->getPicture().height());
    }

    QSize size() const { return QSize(int(picture()->getWidth(1.0, 0.0)), int(picture()->getHeight(1.0))); }

    // Puts the picture into resize mode with a click, then lets the click series end.
    void selectPicture()
    {
        input_events::click(control, pictureRect().center());
        ticks += control->getTripleClickTime() + 1;
    }

    // Presses at `from`, moves with the button held to `to` and releases there.
    void dragFromTo(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        input_events::mouse(control, QEvent::MouseButtonPress, from, modifiers);
        input_events::mouse(control, QEvent::MouseMove, to, modifiers);
        input_events::mouse(control, QEvent::MouseButtonRelease, to, modifiers);
    }
};

