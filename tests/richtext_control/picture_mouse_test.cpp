#include "counted_rtf_writing.h"
#include "picture_host.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_custom.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_picture.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace input_events;

namespace {

// An inline object that records what reaches it and takes keys and drags.
class RecordingObject : public FTCustom {
public:
    RecordingObject(RichTextControl *control, QStringList &log) : FTCustom(control, 100, 80, true), log_(log)
    {
        finishConstruction();
    }
    void Event_MouseDown(int, int) override { log_ << QStringLiteral("down"); }
    void Event_MouseUp(int, int) override { log_ << QStringLiteral("up"); }
    bool Event_MouseDrag(int, int) override
    {
        log_ << QStringLiteral("drag");
        return true;
    }
    // Takes a drop when `takesDrops` is set.
    bool Event_DropObject(const QVariant &item, int) override
    {
        const auto *data = qobject_cast<const QMimeData *>(item.value<QObject *>());
        log_ << QStringLiteral("drop ") + (data ? data->text() : QString());
        return takesDrops;
    }
    bool takesDrops = false;
    bool Event_KeyDown(const QString &key) override
    {
        log_ << QStringLiteral("key ") + key;
        return true;
    }

private:
    QStringList &log_;
};

} // namespace

TEST(ControlPictureMouse, AClickPutsThePictureIntoResizeModeAndTypingReplacesIt)
{
    PictureHost host;
    host.textChanged = 0;
    host.selectPicture();
    ASSERT_TRUE(host.control->getDoc()->isInResizeMode());
    EXPECT_EQ(host.singleClicks, 1);
    EXPECT_EQ(host.textChanged, 1);
    // With the plain picture in resize mode and no button down, the pointer is the arrow.
    hover(host.control, QPoint(400, 300));
    EXPECT_EQ(host.control->cursor().shape(), Qt::ArrowCursor);
    // A second press on the same picture is no single click.
    click(host.control, host.pictureRect().center());
    EXPECT_EQ(host.singleClicks, 1);
    // A key the filter refuses leaves the picture alone.
    press(host.control, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    EXPECT_EQ(text(host.control), QStringLiteral("ab#cd"));
    type(host.control, QStringLiteral("X"));
    EXPECT_EQ(text(host.control), QStringLiteral("abXcd"));
    host.control->editUndoAction();
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("ab#cd"));
}

TEST(ControlPictureMouse, BackspaceAndDeleteRemoveThePictureInResizeMode)
{
    for (int key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        PictureHost host;
        host.selectPicture();
        press(host.control, key);
        EXPECT_EQ(text(host.control), QStringLiteral("abcd")) << key;
        EXPECT_FALSE(host.control->getDoc()->isInResizeMode());
        host.control->editUndoAction();
        EXPECT_EQ(text(host.control), QStringLiteral("ab#cd")) << key;
    }
}

TEST(ControlPictureMouse, DraggingTheCornerHandleResizesInProportionAndUndoRestores)
{
    for (int mode : {VezevozadEzid::NormalView, VezevozadEzid::PageView}) {
        SCOPED_TRACE(mode);
        PictureHost host(mode);
        host.selectPicture();
        const QSize before = host.size();
        const QRect r = host.pictureRect();
        const QPoint corner = r.topLeft() + QPoint(r.width() - 3, r.height() - 3);
        const QString undoBefore = host.control->getUndoManager()->getUndoName();
        mouse(host.control, QEvent::MouseButtonPress, corner);
        EXPECT_EQ(host.control->cursor().shape(), Qt::SizeFDiagCursor);
        EXPECT_FALSE(host.picture()->drawsHandles());   // hidden while resizing
        mouse(host.control, QEvent::MouseMove, corner + QPoint(50, 40));
        EXPECT_EQ(host.control->cursor().shape(), Qt::SizeFDiagCursor);
        host.textChanged = 0;
        mouse(host.control, QEvent::MouseButtonRelease, corner + QPoint(50, 40));
        EXPECT_TRUE(host.picture()->drawsHandles());
        EXPECT_EQ(host.control->cursor().shape(), Qt::ArrowCursor);   // no button down any more
        EXPECT_EQ(host.textChanged, 1);
        const QSize after = host.size();
        EXPECT_GT(after.width(), before.width() + 20);
        EXPECT_NEAR(double(after.width()) / after.height(), 100.0 / 80.0, 0.05);
        EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Image Resize"));
        EXPECT_NE(undoBefore, QStringLiteral("Image Resize"));
        host.control->editUndoAction();
        EXPECT_EQ(host.size(), before);
        host.control->editRedoAction();
        EXPECT_EQ(host.size(), after);
    }
}

TEST(ControlPictureMouse, APictureResizedOntoTheNextPageIsScrolledTo)
{
    PictureHost host(VezevozadEzid::PageView, QSize(700, 1100));
    FTDocument *doc = host.control->getDoc();
    // Empty paragraphs in front push the picture toward the first page's bottom.
    const int textBottom = int((doc->getPageHeight() - doc->getBottomMargin()) * 72);
    doc->setInsertionPoint(0, 0, false);
    while (host.pictureRect().bottom() < textBottom - 120) {
        type(host.control, QStringLiteral("\r"));
        host.control->update(true, true);
    }
    host.selectPicture();
    const QRect r = host.pictureRect();
    ASSERT_EQ(host.control->getVScrollbar()->value(), 0);
    // Taller than what is left of the first page's text area.
    const int grow = textBottom - r.bottom() + 20;
    ASSERT_LT(r.height() + grow, 300);
    host.dragFromTo(r.bottomRight() - QPoint(3, 3), r.bottomRight() + QPoint(grow * 5 / 4, grow));
    FTPage *page = nullptr;
    int x = 0;
    int y = 0;
    host.control->findPictureCoordinates(host.picture(), page, x, y);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getAbsolutePage(), 1);
    // As far toward the second page's top as the bar goes.
    FTScrollbar *bar = host.control->getVScrollbar();
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(bar->value(), std::min(doc->getPageTop(1, 1.0), bar->maximum()));
}

TEST(ControlPictureMouse, WithOptionTheEdgeHandlesChangeOneSideOnly)
{
    struct Case {
        QPoint handle;   // relative to the picture's bottom-right corner
        QPoint move;
        Qt::CursorShape cursor;
        bool widthChanges;
        bool heightChanges;
    };
    const Case cases[] = {
        {QPoint(-3, -40), QPoint(30, 0), Qt::SizeHorCursor, true, false},
        {QPoint(-50, -3), QPoint(0, 30), Qt::SizeVerCursor, false, true},
        // The corner follows the pointer on both axes: pressed 3 pixels inside, moved 3 down.
        {QPoint(-3, -3), QPoint(30, 3), Qt::SizeFDiagCursor, true, false},
    };
    for (const Case &c : cases) {
        PictureHost host;
        host.selectPicture();
        const QSize before = host.size();
        const QPoint from = host.pictureRect().bottomRight() + QPoint(1, 1) + c.handle;
        mouse(host.control, QEvent::MouseButtonPress, from, Qt::AltModifier);
        EXPECT_EQ(host.control->cursor().shape(), c.cursor);
        mouse(host.control, QEvent::MouseMove, from + c.move, Qt::AltModifier);
        mouse(host.control, QEvent::MouseButtonRelease, from + c.move, Qt::AltModifier);
        EXPECT_EQ(host.size().width() != before.width(), c.widthChanges) << c.cursor;
        EXPECT_EQ(host.size().height() != before.height(), c.heightChanges) << c.cursor;
    }
}

TEST(ControlPictureMouse, APressOnAHandleWithoutMovingRecordsNothing)
{
    PictureHost host;
    host.selectPicture();
    const QString undoBefore = host.control->getUndoManager()->getUndoName();
    const QRect r = host.pictureRect();
    host.textChanged = 0;
    click(host.control, r.bottomRight() - QPoint(2, 2));
    EXPECT_EQ(host.textChanged, 1);
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), undoBefore);
    EXPECT_TRUE(host.control->getDoc()->isInResizeMode());
}

TEST(ControlPictureMouse, AReadOnlyControlNeverResizes)
{
    PictureHost host;
    host.control->readOnly = true;
    click(host.control, host.pictureRect().center());
    EXPECT_FALSE(host.control->getDoc()->isInResizeMode());
}

TEST(ControlPictureMouse, APictureDraggedElsewhereMovesStaysInResizeModeAndUndoRestores)
{
    PictureHost host;
    host.selectPicture();
    const QRect r = host.pictureRect();
    host.dropping()->dropAt = QPoint(600, r.bottom() - 4);   // behind "cd"
    host.dragFromTo(r.center(), r.center() + QPoint(40, 0));
    EXPECT_EQ(text(host.control), QStringLiteral("abcd#"));
    EXPECT_TRUE(host.control->getDoc()->isInResizeMode());
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Move"));
    // The outline is the picture's rectangle, held where it was pressed.
    EXPECT_EQ(host.dropping()->outline.size(), r.size());
    EXPECT_EQ(host.dropping()->outline.topLeft(), r.center() - r.topLeft());
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("ab#cd"));
}

namespace {

// What is dragged out of "ab#cd" ("cd" bold): selected, and the point the drag starts from.
struct DragOut {
    const char *name;
    std::function<QPoint(PictureHost &)> select;
    QString dropped;
    bool asImage;   // a picture in resize mode goes along as an image for other programs
};

const DragOut kDragsOut[] = {
    {"the picture in resize mode",
     [](PictureHost &host) {
         host.selectPicture();
         return host.pictureRect().center();
     },
     QStringLiteral("#"), true},
    {"the text with the picture",
     [](PictureHost &host) {
         host.control->getDoc()->selectAll();
         host.control->update(true, true);
         host.ticks += 60;
         const QRect r = host.pictureRect();
         return QPoint(r.left() - 4, r.bottom() - 4);   // on the "b" before the picture
     },
     QStringLiteral("ab#cd"), false},
};

} // namespace

// A drag out carries what a copy carries: its flavours are written only when the drop asks
// for them, and another text the drag is dropped into gets what a paste of the copy gives.
TEST(ControlPictureMouse, ADragOutWritesItsFlavoursOnlyWhenTheDropAsks)
{
    for (const DragOut &drag : kDragsOut) {
        SCOPED_TRACE(drag.name);
        PictureHost host;
        FTDocument *doc = host.control->getDoc();
        doc->changeBoldStyle(doc->newInsertionOffset(0, 3), doc->newInsertionOffset(0, 5), true);
        host.control->update(true, true);
        const QPoint from = drag.select(host);
        EditHost pasted;
        host.control->editCopyAction();
        pasted.control->editPasteAction();
        pasted.control->update(true, true);

        EditHost dropped;
        CountedRtfWriting rtf;
        int writesAtStart = -1;
        QStringList formats;
        host.dropping()->target = dropped.control;
        host.dropping()->dropAt = QPoint(600, firstLineY(dropped.control));
        host.dropping()->started = [&](const QMimeData &data) {
            writesAtStart = rtf.writes;
            formats = data.formats();
        };
        host.dragFromTo(from, from + QPoint(40, 0));
        dropped.control->update(true, true);

        EXPECT_EQ(writesAtStart, 0);
        EXPECT_TRUE(formats.contains(QLatin1String(clipboard_text::kDocumentXmlType)));
        EXPECT_TRUE(formats.contains(QLatin1String(clipboard_text::kRtfType)));
        EXPECT_EQ(formats.contains(QStringLiteral("application/x-qt-image")), drag.asImage);
        EXPECT_EQ(text(dropped.control), drag.dropped);
        EXPECT_EQ(dropped.control->getDoc()->getXML(), pasted.control->getDoc()->getXML());
        EXPECT_EQ(text(host.control), QStringLiteral("ab#cd"));
    }
}

TEST(ControlPictureMouse, APictureDroppedOntoItselfOrTooSoonStaysWhereItIs)
{
    PictureHost host;
    host.selectPicture();
    const QRect r = host.pictureRect();
    host.dropping()->dropAt = r.center();
    host.dragFromTo(r.center(), r.center() + QPoint(40, 0));
    EXPECT_EQ(text(host.control), QStringLiteral("ab#cd"));
    // Within a quarter second of the press that selected it, moving does not drag it out.
    PictureHost soon;
    soon.dropping()->dropAt = QPoint(600, soon.pictureRect().bottom() - 4);
    soon.dragFromTo(soon.pictureRect().center(), soon.pictureRect().center() + QPoint(40, 0));
    EXPECT_TRUE(soon.dropping()->outline.isNull());
    EXPECT_EQ(text(soon.control), QStringLiteral("ab#cd"));
    EXPECT_TRUE(soon.control->getDoc()->isInResizeMode());
}

TEST(ControlPictureMouse, ScreenshotOfAPictureInResizeMode)
{
    const QString folder = qEnvironmentVariable("VELORIN_CONTROL_SCREENSHOTS");
    for (int mode : {VezevozadEzid::NormalView, VezevozadEzid::PageView}) {
        PictureHost host(mode);
        host.selectPicture();
        host.control->update(true, true);
        QImage shot = host.window.grab().toImage();
        // A handle is drawn over the picture's bottom-right corner.
        const QRect r = host.pictureRect();
        EXPECT_NE(shot.pixelColor(r.right() - 4, r.bottom() - 4), QColor(0x33, 0x88, 0xCC)) << mode;
        if (!folder.isEmpty())
            shot.save(folder + QStringLiteral("/picture_resize_mode_%1.png").arg(mode));
        host.dragFromTo(r.bottomRight() - QPoint(3, 3), r.bottomRight() + QPoint(60, 30));
        shot = host.window.grab().toImage();
        if (!folder.isEmpty())
            shot.save(folder + QStringLiteral("/picture_resized_%1.png").arg(mode));
    }
}

TEST(ControlPictureMouse, AnInlineObjectInResizeModeGetsThePressTheReleaseTheDragAndTheKeys)
{
    QStringList log;
    PictureHost host(VezevozadEzid::NormalView, QSize(700, 500),
                     [&log](RichTextControl *control) { return std::make_shared<RecordingObject>(control, log); });
    ASSERT_NE(dynamic_cast<RecordingObject *>(host.picture()), nullptr);
    host.selectPicture();
    EXPECT_EQ(log, (QStringList{QStringLiteral("down"), QStringLiteral("up")}));
    log.clear();
    // The object keeps the drag: it is not dragged out.
    const QRect r = host.pictureRect();
    host.dragFromTo(r.center(), r.center() + QPoint(60, 0));
    EXPECT_TRUE(log.contains(QStringLiteral("drag")));
    EXPECT_TRUE(host.dropping()->outline.isNull());
    // Keys go to it first; the one it takes is not typed.
    type(host.control, QStringLiteral("x"));
    EXPECT_TRUE(log.contains(QStringLiteral("key x")));
    EXPECT_EQ(text(host.control), QStringLiteral("ab#cd"));
}

// Something dropped onto an inline object goes to the object; what it does not take goes into
// the text beside it, and the drop is accepted either way.
TEST(ControlPictureMouse, AnInlineObjectTakesADropOntoItOrLetsItGoBesideIt)
{
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes);
        QStringList log;
        PictureHost host(VezevozadEzid::NormalView, QSize(700, 500),
                         [&log](RichTextControl *control) { return std::make_shared<RecordingObject>(control, log); });
        static_cast<RecordingObject *>(host.picture())->takesDrops = takes;
        QMimeData data;
        data.setText(QStringLiteral("xy"));
        const QRect r = host.pictureRect();
        const QPoint at(r.left() + r.width() * 3 / 4, r.center().y());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host.control, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host.control, &drop);
        EXPECT_EQ(log, QStringList{QStringLiteral("drop xy")});
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(text(host.control), takes ? QStringLiteral("ab#cd") : QStringLiteral("ab#xycd"));
    }
}
