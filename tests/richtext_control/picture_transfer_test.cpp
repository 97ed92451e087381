// Pictures of every size the program reads keep their size and pixels through the document
// XML, the clipboard and a drop from one text into another.
#include "control_host.h"
#include "input_events.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/rtf/rtf_utilities.h"
#include "support/hostile_files.h"
#include "support/first_picture.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace input_events;

namespace {

// A picture whose every pixel tells where it is, so a replaced or shifted picture shows.
QImage patterned(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    for (int x = 0; x < size.width(); x += 7)
        image.setPixel(x, x % size.height(), qRgb(x % 256, 0, 90));
    image.setPixel(size.width() - 1, size.height() - 1, qRgb(250, 10, 10));
    return image;
}

// A control whose drags out are dropped onto another control, as a user drags between windows.
class DraggingControl : public VezevozadEzid {
public:
    using VezevozadEzid::VezevozadEzid;
    VezevozadEzid *target = nullptr;

protected:
    Qt::DropAction execDrag(QDrag &drag, Qt::DropActions) override
    {
        const QPoint at(600, firstLineY(target));
        QDragEnterEvent enter(at, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted() ? Qt::CopyAction : Qt::IgnoreAction;
    }
};

// "Kurs" and, in the paragraph after it, the picture as a source gives it.
struct Source {
    const char *name;
    std::function<void(VezevozadEzid *, const QImage &)> fill;
};

const Source kSources[] = {
    {"read from RTF",
     [](VezevozadEzid *control, const QImage &image) {
         control->setRTF("{\\rtf1\\ansi Kurs\\par {\\pict\\pngblip "
                         + RTFUtilities::binaryToHex(RTFUtilities::pictureToPNGString(image)) + "}\\par}");
     }},
    {"pasted from another program",
     [](VezevozadEzid *control, const QImage &image) {
         type(control, QStringLiteral("Kurs\r"));
         auto *data = new QMimeData;
         data->setImageData(image);
         QApplication::clipboard()->setMimeData(data);
         control->editPasteAction();
     }},
};

// Takes the content of `from` into the empty `to` in one of the user's ways.
struct Path {
    const char *name;
    std::function<void(VezevozadEzid *, VezevozadEzid *)> take;
};

const Path kPaths[] = {
    {"saved as XML and read", [](VezevozadEzid *from, VezevozadEzid *to) { to->getDoc()->setXML(from->getDoc()->getXML()); }},
    {"copied and pasted",
     [](VezevozadEzid *from, VezevozadEzid *to) {
         from->selectAll();
         from->editCopyAction();
         to->editPasteAction();
     }},
    {"dropped into another text",
     [](VezevozadEzid *from, VezevozadEzid *to) {
         static_cast<DraggingControl *>(from)->target = to;
         int ticks = 1000;
         from->currentTicks = [&ticks] { return ticks; };
         from->selectAll();
         from->update(true, true);
         ticks += 60;
         const QPoint inKurs(80, firstLineY(from));
         mouse(from, QEvent::MouseButtonPress, inKurs);
         mouse(from, QEvent::MouseMove, inKurs + QPoint(40, 0));
         mouse(from, QEvent::MouseButtonRelease, inKurs + QPoint(40, 0));
         from->currentTicks = nullptr;
     }},
};

} // namespace

// A phone camera's photo (16.4 M pixels) and a panorama wider than 10,000 pixels arrive whole
// wherever they go: the same size, the same pixels, never a placeholder.
TEST(ControlPictureTransfer, LargePicturesSurviveXmlClipboardAndDrop)
{
    for (const QSize size : {QSize(4100, 4000), QSize(10500, 40)}) {
        const QImage image = patterned(size);
        for (const Source &source : kSources) {
            for (const Path &path : kPaths) {
                const std::string what = std::to_string(size.width()) + "x" + std::to_string(size.height()) + " "
                    + source.name + ", " + path.name;
                EditHost from([](QWidget *parent) { return new DraggingControl(parent); });
                source.fill(from.control, image);
                from.control->update(true, true);
                const FTPicture *original = firstPicture(*from.control->getDoc());
                ASSERT_TRUE(original) << what;
                const QImage before = original->getOriginalPicture();
                ASSERT_FALSE(before.isNull()) << what;
                int width = 0;
                int height = 0;
                original->getCurrentSize(width, height);

                EditHost to;
                path.take(from.control, to.control);
                to.control->update(true, true);
                EXPECT_EQ(text(to.control).count(QLatin1Char('#')), 1) << what;
                const FTPicture *taken = firstPicture(*to.control->getDoc());
                ASSERT_TRUE(taken) << what;
                EXPECT_FALSE(taken->isPlaceholder()) << what;
                const QImage after = taken->getOriginalPicture();
                EXPECT_EQ(after.size(), before.size()) << what;
                EXPECT_TRUE(after == before) << what;
                int takenWidth = 0;
                int takenHeight = 0;
                taken->getCurrentSize(takenWidth, takenHeight);
                EXPECT_EQ(QSize(takenWidth, takenHeight), QSize(width, height)) << what;
                if (std::string(source.name) == "read from RTF") {
                    EXPECT_EQ(after.size(), size) << what;
                }
            }
        }
    }
}

// A picture beyond the document's budget of decoded pixels is saved, copied, deleted and
// undone as its own bytes: nothing grows with its pixels, and it comes back as it was.
TEST(ControlPictureTransfer, APictureBeyondTheBudgetTravelsAsItsBytes)
{
    const QByteArray jpeg = hostile::jpegClaiming(QSize(3000, 3000));
    const QByteArray hex = RTFUtilities::binaryToHex(jpeg);
    EditHost host;
    FTDocument *doc = host.control->getDoc();
    doc->pictureBudget().setPixels(1000);
    host.control->setRTF("{\\rtf1\\ansi Kurs {\\pict\\jpegblip " + hex + "}\\par}");
    host.control->update(true, true);
    ASSERT_TRUE(firstPicture(*host.control->getDoc()));
    const qsizetype small = 4 * jpeg.size() + 2000;
    EXPECT_LT(doc->getXML().size(), small);
    EXPECT_TRUE(doc->getXML().contains(QString::fromLatin1(jpeg.toBase64())));

    host.control->selectAll();
    host.control->editCopyAction();
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    for (const QString &format : copied->formats())
        EXPECT_LT(copied->data(format).size(), small) << format.toStdString();

    press(host.control, Qt::Key_Delete);
    EXPECT_EQ(text(host.control), QString());
    host.control->editUndoAction();
    host.control->update(true, true);
    const FTPicture *back = firstPicture(*host.control->getDoc());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isPlaceholder());
    EXPECT_TRUE(doc->getRTF().contains(hex));
}
