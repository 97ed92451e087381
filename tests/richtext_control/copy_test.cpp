#include "control_host.h"
#include "counted_rtf_writing.h"
#include "input_events.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

using namespace input_events;

const QString kRtfType = QLatin1String(clipboard_text::kRtfType);
const QString kXmlType = QLatin1String(clipboard_text::kDocumentXmlType);

// A range of the sample document, by paragraph and offset.
struct Range {
    const char *name;
    int startParagraph;
    int startOffset;
    int endParagraph;   // -1: the last paragraph, at its end
    int endOffset;      // offsets beyond a paragraph's end stand for its end
};

const Range kRanges[] = {
    {"everything", 0, 0, -1, 0},
    {"inside one paragraph", 1, 2, 1, 9},
    {"across paragraphs", 1, 3, 2, 4},
    {"up to the start of a paragraph", 1, 0, 3, 0},
};

} // namespace

// Copying puts the flavours on the clipboard without writing any: each is written when a
// paste first asks for it, and once.
TEST(ControlCopy, FlavoursAreWrittenOnlyWhenAPasteAsksForThem)
{
    EditHost host;
    host.fill(1);
    host.control->getDoc()->selectAll();
    CountedRtfWriting rtf;
    host.control->editCopyAction();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(kRtfType));
    EXPECT_TRUE(data->hasFormat(kXmlType));
    EXPECT_TRUE(data->hasText());
    EXPECT_EQ(rtf.writes, 0);
    EXPECT_FALSE(data->data(kRtfType).isEmpty());
    EXPECT_EQ(rtf.writes, 1);
    data->data(kRtfType);
    EXPECT_EQ(rtf.writes, 1);
}

// Whatever happens to the text after Ctrl+C, a paste gets the range as it was when copied,
// in every flavour.
TEST(ControlCopy, EveryFlavourIsTheRangeAsItWasWhenCopied)
{
    for (const Range &range : kRanges) {
        SCOPED_TRACE(range.name);
        EditHost host;
        host.fill(1);
        FTDocument &doc = *host.control->getDoc();
        const int lastParagraph = doc.getParagraphCount() - 1;
        const int endParagraph = range.endParagraph < 0 ? lastParagraph : range.endParagraph;
        const auto inside = [&doc](int paragraph, int offset) {
            return doc.newInsertionOffset(paragraph, std::min(offset, doc.getParagraph(paragraph)->getLength()));
        };
        const FTInsertionOffset start = inside(range.startParagraph, range.startOffset);
        const FTInsertionOffset end = inside(endParagraph, range.endParagraph < 0 ? INT_MAX : range.endOffset);
        const QByteArray xml = doc.getXML(start, end).toUtf8();
        const QByteArray rtf = doc.getRTF(start, end);
        const QString plain = clipboard_text::rangeText(doc, start, end);
        doc.setSelectionRange(start, end);
        host.control->editCopyAction();
        doc.selectAll();
        type(host.control, QStringLiteral("Neu"));
        const QMimeData *data = QApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->data(kXmlType), xml);
        EXPECT_EQ(data->data(kRtfType), rtf);
        EXPECT_EQ(data->text(), plain);
    }
}

// The copy outlives the control it came from: it pastes into another one after the first has
// gone.
TEST(ControlCopy, TheCopyPastesAfterItsControlHasGone)
{
    auto source = std::make_unique<EditHost>();
    type(source->control, QStringLiteral("Kurs\rTheater"));
    source->control->getDoc()->selectAll();
    source->control->editCopyAction();
    source.reset();
    EditHost target;
    target.control->editPasteAction();
    EXPECT_EQ(text(target.control), QStringLiteral("Kurs|Theater"));
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(kRtfType).contains("Theater"), true);
}
