#include "control_host.h"
#include "input_events.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/undo/ruz_undo_manager.h"
#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "platform/picture.h"
#include "richtext/model/document_rtf_conversion.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/text_file_ceiling.h"

#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace input_events;

namespace {

// The registered RTF conversion, with a file cut short the moment its reading begins.
class CutShortWhileRead : public DocumentRtfConversion {
public:
    CutShortWhileRead(const QString &path, qint64 left)
        : path_(path), left_(left), previous_(setDocumentRtfConversion(nullptr))
    {
        // Installed as a shared pointer that owns nothing: the test owns the object.
        setDocumentRtfConversion({std::shared_ptr<void>(), this});
    }
    ~CutShortWhileRead() override { setDocumentRtfConversion(previous_); }

    platform::ByteChunks write(const FTDocument &document, const std::vector<FTParagraph *> &paragraphs) const override
    {
        return previous_->write(document, paragraphs);
    }
    void read(FTDocument &document, platform::ByteSource &rtf, bool useDocumentAttributes) const override
    {
        ++reads;
        QFile(path_).resize(left_);
        previous_->read(document, rtf, useDocumentAttributes);
    }
    using DocumentRtfConversion::read;
    mutable int reads = 0;

private:
    QString path_;
    qint64 left_;
    std::shared_ptr<const DocumentRtfConversion> previous_;
};

// A host that records the drag events of its control.
struct DropHost : EditHost {
    QStringList events;
    bool refuseEnter = false;
    bool takeDrop = false;

    DropHost()
    {
        type(control, QStringLiteral("ab"));
        control->update(true, true);
        control->DragEnter = [this](const QMimeData &data, int action) {
            events << QStringLiteral("enter %1 %2").arg(data.text()).arg(action);
            return refuseEnter;
        };
        control->DragExit = [this](const QMimeData *data, int action) {
            events << QStringLiteral("exit %1 %2").arg(data ? data->text() : QStringLiteral("?")).arg(action);
        };
        control->DropObject = [this](const QMimeData &data, int action) {
            events << QStringLiteral("drop %1 %2").arg(data.text()).arg(action);
            return takeDrop;
        };
    }

    QPoint behindText() const { return QPoint(600, firstLineY(control)); }

    bool enter(const QMimeData &data)
    {
        QDragEnterEvent event(behindText(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
        return event.isAccepted();
    }

    void leave()
    {
        QDragLeaveEvent event;
        QApplication::sendEvent(control, &event);
    }

    bool drop(const QMimeData &data)
    {
        QDropEvent event(behindText(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
        return event.isAccepted();
    }
};

// A control whose drags out are only recorded, not run.
class RecordingDragControl : public VezevozadEzid {
public:
    using VezevozadEzid::VezevozadEzid;
    int drags = 0;
    QString draggedText;

protected:
    Qt::DropAction execDrag(QDrag &drag, Qt::DropActions) override
    {
        ++drags;
        draggedText = drag.mimeData()->text();
        return Qt::IgnoreAction;
    }
};

} // namespace

TEST(ControlDropEvents, EnterAndExitAreReportedAndRedrawingWaitsMeanwhile)
{
    DropHost host;
    QMimeData data;
    data.setText(QStringLiteral("xy"));
    EXPECT_TRUE(host.enter(data));
    EXPECT_TRUE(host.control->isInhibitUpdates());
    host.leave();
    EXPECT_FALSE(host.control->isInhibitUpdates());
    EXPECT_EQ(host.events, (QStringList{QStringLiteral("enter xy 1"), QStringLiteral("exit xy 1")}));
    EXPECT_EQ(text(host.control), QStringLiteral("ab"));
}

TEST(ControlDropEvents, AHostRefusingTheEnterLeavesRedrawingOn)
{
    DropHost host;
    host.refuseEnter = true;
    QMimeData data;
    data.setText(QStringLiteral("xy"));
    EXPECT_FALSE(host.enter(data));
    EXPECT_FALSE(host.control->isInhibitUpdates());
}

TEST(ControlDropEvents, TheHostSeesEveryDropFirstAndMayTakeIt)
{
    DropHost host;
    QMimeData data;
    data.setText(QStringLiteral("xy"));
    host.takeDrop = true;
    host.textChanged = 0;
    host.enter(data);
    EXPECT_TRUE(host.drop(data));
    EXPECT_FALSE(host.control->isInhibitUpdates());
    EXPECT_EQ(text(host.control), QStringLiteral("ab"));
    EXPECT_EQ(host.textChanged, 0);
    host.takeDrop = false;
    host.enter(data);
    host.drop(data);
    EXPECT_EQ(text(host.control), QStringLiteral("abxy"));
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Drop"));
    EXPECT_EQ(host.events.filter(QStringLiteral("drop")).size(), 2);
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("ab"));
    // A read-only control takes no drop and tells the host nothing.
    host.control->readOnly = true;
    host.events.clear();
    EXPECT_FALSE(host.enter(data));
    EXPECT_FALSE(host.drop(data));
    EXPECT_TRUE(host.events.isEmpty());
}

TEST(ControlDropEvents, TheSelectionIsDraggedOutOnlyFromAFirstPressAfterAQuarterSecond)
{
    int ticks = 1000;
    EditHost host([](QWidget *parent) { return new RecordingDragControl(parent); });
    auto *control = static_cast<RecordingDragControl *>(host.control);
    control->currentTicks = [&ticks] { return ticks; };
    type(control, QStringLiteral("Montag Dienstag"));
    control->update(true, true);
    const int y = firstLineY(control);
    // Selecting by dragging, then pressing in the selection at once: a selection drag.
    mouse(control, QEvent::MouseButtonPress, QPoint(73, y));
    mouse(control, QEvent::MouseMove, QPoint(400, y));
    mouse(control, QEvent::MouseButtonRelease, QPoint(400, y));
    ASSERT_TRUE(control->getDoc()->isSelected());
    ticks += 5;
    mouse(control, QEvent::MouseButtonPress, QPoint(100, y));
    mouse(control, QEvent::MouseMove, QPoint(140, y));
    EXPECT_EQ(control->drags, 0);
    FTInsertionOffset start;
    FTInsertionOffset end;
    control->getDoc()->getSelectionRange(start, end);
    EXPECT_GT(start.offset, 0);   // a new selection from the press
    EXPECT_LT(end.offset, 15);
    mouse(control, QEvent::MouseButtonRelease, QPoint(140, y));
    // A quarter second after the press that began the selection, the same gesture drags it.
    control->getDoc()->selectAll();
    ticks += 60;
    mouse(control, QEvent::MouseButtonPress, QPoint(100, y));
    mouse(control, QEvent::MouseMove, QPoint(140, y));
    mouse(control, QEvent::MouseButtonRelease, QPoint(140, y));
    EXPECT_EQ(control->drags, 1);
    EXPECT_EQ(control->draggedText, QStringLiteral("Montag Dienstag"));
    // Without DragAndDrop nothing is dragged and the selection stays.
    control->DragAndDrop = false;
    ticks += 60;
    mouse(control, QEvent::MouseButtonPress, QPoint(100, y));
    mouse(control, QEvent::MouseMove, QPoint(140, y));
    EXPECT_EQ(control->drags, 1);
    EXPECT_TRUE(control->getDoc()->isSelected());
}

TEST(ControlDropEvents, TheDragOutlineIsTheSelectedLinesOrTheControl)
{
    EditHost host;
    type(host.control, QStringLiteral("Montag Dienstag\rKurs"));
    host.control->update(true, true);
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    host.control->findSelectionRectangle(left, top, width, height);
    EXPECT_EQ(QRect(left, top, width, height), host.control->geometry());
    host.control->selectAll();
    host.control->findSelectionRectangle(left, top, width, height);
    const QRect outline(left, top, width, height);
    EXPECT_TRUE(host.control->geometry().contains(outline));
    EXPECT_GT(outline.width(), 40);
    // Two lines high, starting at the first line.
    EXPECT_GT(outline.height(), 20);
    EXPECT_LE(outline.top(), firstLineY(host.control));
}

TEST(ControlDropEvents, DroppedPicturesAndRtfFilesAreInsertedAndUndone)
{
    DropHost host;
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QMimeData picture;
    picture.setImageData(image);
    host.enter(picture);
    EXPECT_TRUE(host.drop(picture));
    EXPECT_EQ(text(host.control), QStringLiteral("ab#"));
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("ab"));

    QTemporaryDir folder;
    QFile rtf(folder.filePath(QStringLiteral("Kurs.RTF")));
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1\\ansi {\\b Chor}\\par}");
    rtf.close();
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(rtf.fileName())});
    host.control->update(true, true);
    host.enter(file);
    EXPECT_TRUE(host.drop(file));
    EXPECT_TRUE(text(host.control).startsWith(QStringLiteral("abChor"))) << text(host.control).toStdString();
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Drop"));
}

// A dropped RTF file is its document alone: what stands before "{\rtf" and behind the brace
// that closes it (surplus braces, bytes of another kind) is left out.
TEST(ControlDropEvents, ADroppedRtfFileIsReadAsItsDocumentAlone)
{
    QTemporaryDir folder;
    const std::pair<const char *, QByteArray> files[] = {
        {"Vorspann.rtf", "Vorspann {\\rtf1\\ansi Chor}}}"},
        {"Anhang.rtf", "\xEF\xBB\xBF{\\rtf1\\ansi Chor}" + QByteArray("PK\x03\x04\0\0{\\b x", 11)},
    };
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name);
        DropHost host;
        platform::ScriptedDialogService dialogs;
        QFile rtf(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
        rtf.write(bytes);
        rtf.close();
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(rtf.fileName())});
        host.enter(file);
        EXPECT_TRUE(host.drop(file));
        EXPECT_EQ(text(host.control), QStringLiteral("abChor"));
        EXPECT_EQ(dialogs.messages(), QStringList());
    }
}

// A dropped RTF file cut short while it is read leaves the text as it was, and the drop says
// that the file cannot be read.
TEST(ControlDropEvents, ADroppedRtfFileCutShortWhileItIsReadLeavesTheText)
{
    DropHost host;
    platform::ScriptedDialogService dialogs;
    QTemporaryDir folder;
    QFile rtf(folder.filePath(QStringLiteral("Brief.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1\\ansi Liebe Eltern,\\par " + QByteArray("wir laden ein.\\par ").repeated(1000) + "}");
    rtf.close();
    const QString undoBefore = host.control->getUndoManager()->getUndoName();
    CutShortWhileRead cut(rtf.fileName(), 40);
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(rtf.fileName())});
    host.enter(file);
    EXPECT_FALSE(host.drop(file));
    EXPECT_EQ(cut.reads, 1);
    EXPECT_EQ(text(host.control), QStringLiteral("ab"));
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), undoBefore);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Die Datei „" + rtf.fileName() + "“ kann nicht gelesen werden. | Es wurde nichts eingelesen."});
}

// A dropped file larger than any file the editor writes of a text within its limits (a plain
// text: than any plain text within them) is refused before it is read, and the drop says why.
TEST(ControlDropEvents, ADroppedFileTooLargeIsRefusedWithItsReason)
{
    DropHost host;
    platform::ScriptedDialogService dialogs;
    QTemporaryDir folder;
    const std::pair<const char *, qint64> files[] = {
        {"Gross.txt", text_file_ceiling::plainText(host.control->textLimits(), 3)},
        {"Gross.rtf", text_file_ceiling::Bytes},
    };
    for (const auto &[name, ceiling] : files) {
        SCOPED_TRACE(name);
        QFile large(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.resize(text_file_ceiling::Bytes + 1));   // sparse: no time to write it
        large.close();
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(large.fileName())});
        const qsizetype shown = dialogs.messages().size();
        host.enter(file);
        EXPECT_FALSE(host.drop(file));
        EXPECT_EQ(text(host.control), QStringLiteral("ab"));
        EXPECT_EQ(dialogs.messages().mid(shown),
                  QStringList{"Die Datei „" + large.fileName() + "“ ist zu groß: Eingelesen werden Dateien bis "
                              + QString::number((ceiling + 1024 * 1024 - 1) / (1024 * 1024))
                              + " MB. | Es wurde nichts eingelesen."});
    }
}

// A dropped file that is no text of its kind (binary bytes, an RTF file without any of RTF's
// form) is refused with one message naming it, and the text stays as it was.
TEST(ControlDropEvents, ADroppedFileThatIsNoTextOfItsKindIsRefusedWithItsReason)
{
    DropHost host;
    platform::ScriptedDialogService dialogs;
    QTemporaryDir folder;
    const QByteArray binary = QByteArray("PK\x03\x04", 4) + QByteArray(64, '\0') + "{\\b x}";
    const struct {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } files[] = {
        {"binaer.rtf", binary, "ist keine Textdatei."},
        {"binaer.txt", binary, "ist keine Textdatei."},
        {"Notiz.rtf", "Nur Text, kein RTF.", "ist keine RTF-Datei."},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        QFile file(folder.filePath(QLatin1String(f.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file.fileName())});
        const qsizetype shown = dialogs.messages().size();
        host.enter(data);
        EXPECT_FALSE(host.drop(data));
        EXPECT_EQ(text(host.control), QStringLiteral("ab"));
        EXPECT_EQ(dialogs.messages().mid(shown),
                  QStringList{"Die Datei „" + file.fileName() + "“ " + f.reason + " | Es wurde nichts eingelesen."});
    }
}

// A dropped plain-text file is read as "Text laden" reads the same file (one reading, a part
// at a time): its byte-order mark, its line ends of every kind, also across the parts read,
// its control characters and bytes that are no UTF-8.
TEST(ControlDropEvents, ADroppedPlainTextReadsAsTheSameFileOpened)
{
    platform::ScriptedDialogService dialogs;
    QTemporaryDir folder;
    const QByteArray cases[] = {
        "\xEF\xBB\xBFmit Marke",
        "eins\r\nzwei\rdrei\nvier\n",
        "Tab\tEnde\x01\x02 und Absatz\xE2\x80\xA9nach",
        "kaputt \xC3( und \xFF",
        QByteArray(65'535, 'x') + "\r\n" + "y" + QByteArray(65'534, 'z') + "\xC3\xA4" + "\n",
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.left(40).toStdString());
        QFile file(folder.filePath(QStringLiteral("Notiz.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ControlHost opened;
        opened.control->readText(bytes, platform::Encoding::Utf8);
        DropHost host;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file.fileName())});
        host.enter(data);
        EXPECT_TRUE(host.drop(data));
        EXPECT_EQ(text(host.control), QStringLiteral("ab") + text(opened.control));
    }
    EXPECT_EQ(dialogs.messages(), QStringList());
}

// A dropped plain text that takes the text beyond its limits, in one long line or in many, is
// refused as it is read: the text stays as it was, and one message says why.
TEST(ControlDropEvents, ADroppedPlainTextBeyondTheLimitsLeavesTheTextAsItWas)
{
    QTemporaryDir folder;
    const QByteArray cases[] = {QByteArray(70'000, 'x'), QByteArray("a\n").repeated(40'000)};
    for (const QByteArray &bytes : cases) {
        DropHost host;
        platform::TextSize limits = host.control->textLimits();
        limits.characters = 65'000;
        limits.paragraphs = 30'000;
        host.control->setTextLimits(limits);
        platform::ScriptedDialogService dialogs;
        QFile file(folder.filePath(QStringLiteral("Lang.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file.fileName())});
        host.enter(data);
        EXPECT_FALSE(host.drop(data));
        EXPECT_EQ(text(host.control), QStringLiteral("ab"));
        EXPECT_EQ(dialogs.messages().size(), 1);
    }
}

// A dropped RTF file is read as "Text laden" reads it: its pictures' data is no text, so a letter
// whose photo takes more characters in the file than the text holds is inserted whole.
TEST(ControlDropEvents, ADroppedRtfWhosePictureIsBeyondTheTextLimitIsInsertedWhole)
{
    DropHost host;
    platform::TextSize limits = host.control->textLimits();
    limits.characters = 10'000;
    host.control->setTextLimits(limits);
    platform::ScriptedDialogService dialogs;
    QTemporaryDir folder;
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // A picture file with bytes after its end, as some cameras write them: its hexadecimal
    // digits alone are more characters than the text holds.
    const QByteArray photo = platform::pictureToBytes(image, "PNG") + QByteArray(limits.characters / 2 + 1, '\0');
    QFile rtf(folder.filePath(QStringLiteral("Brief.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1\\ansi Foto {\\pict\\pngblip\\picw24\\pich16 ");
    rtf.write(photo.toHex());
    rtf.write("}\\par}");
    rtf.close();
    ASSERT_GT(rtf.size(), limits.characters);
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(rtf.fileName())});
    host.enter(file);
    EXPECT_TRUE(host.drop(file));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(text(host.control).startsWith(QStringLiteral("abFoto #"))) << text(host.control).toStdString();
    QList<QByteArray> pictures;
    const FTDocument &document = *host.control->getDoc();
    for (int i = 0; i < document.getParagraphCount(); ++i) {
        const FTParagraph *paragraph = document.getParagraph(i);
        for (int item = 0; item < paragraph->getItemCount(); ++item) {
            if (const auto *picture = dynamic_cast<const FTPicture *>(paragraph->getItem(item)))
                pictures << picture->encoding().bytes;
        }
    }
    EXPECT_TRUE(pictures == QList<QByteArray>{photo});
}

// Dropped paths that are no ordinary file (a folder, a named pipe no one writes to, a device
// without end) or an empty file: the drop returns at once and the text stays as it was.
TEST(ControlDropEvents, ADroppedPathThatIsNoOrdinaryFileLeavesTheText)
{
    DropHost host;
    platform::ScriptedDialogService dialogs;
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("Rohr.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString textPipe = folder.filePath(QStringLiteral("Rohr.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(textPipe).constData(), 0600), 0);
    const QString subfolder = folder.filePath(QStringLiteral("Ordner.rtf"));
    ASSERT_TRUE(QDir().mkdir(subfolder));
    QFile empty(folder.filePath(QStringLiteral("Leer.png")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    for (const QString &path : {pipe, textPipe, subfolder, QStringLiteral("/dev/zero"), empty.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(path)});
        host.enter(file);
        (void)host.drop(file);
        EXPECT_EQ(text(host.control), QStringLiteral("ab"));
    }
}

// What a drop puts in is shown: the view goes to the caret behind it, as after a paste.
TEST(ControlDropEvents, ADropShowsWhatWentIn)
{
    DropHost host;
    host.control->update(true, true);
    FTScrollbar &bar = *host.control->getVScrollbar();
    ASSERT_EQ(bar.value(), 0);
    QMimeData lines;
    lines.setText(QStringLiteral("Zeile\n").repeated(200) + QStringLiteral("Ende"));
    host.enter(lines);
    ASSERT_TRUE(host.drop(lines));
    EXPECT_GT(bar.value(), 0) << "the end of what was dropped lies below the view";
    EXPECT_EQ(host.control->getDoc()->getInsertionOffset().paragraph, 200);
}
