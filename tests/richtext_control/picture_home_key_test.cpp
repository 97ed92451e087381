// Pos1 on a picture a click chose goes where it goes from a caret standing at the picture's
// place: to the start of the picture's line, in every place a picture takes on a line. The
// click falls where the picture is drawn and the keys come as the platform sends them.
#include "control_host.h"
#include "input_events.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"

#include <QFocusEvent>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A text typed into the control: "#" a small picture, "@" a picture of three quarters of the
// line's width, "%" one of nineteen twentieths, "|" a paragraph's end. Each picture has a colour
// of its own, to be found on the screen.
struct TypedText : ControlHost {
    int ticks = 1000;

    explicit TypedText(const QString &typed)
        : ControlHost(VezevozadEzid::NormalView, QSize(700, 500))
    {
        control->DisplayAlignment = 0;
        control->currentTicks = [this] { return ticks; };
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(control, &focus);
        int pictures = 0;
        for (const QChar c : typed) {
            if (c == u'#' || c == u'@' || c == u'%') {
                const int lineWidth = int(control->getDoc()->getParagraph(0)->getWrapWidth());
                const int width = c == u'#' ? 24 : c == u'@' ? lineWidth * 3 / 4 : lineWidth * 19 / 20;
                QImage image(width, c == u'#' ? 12 : 20, QImage::Format_RGB32);
                image.fill(colour(pictures++));
                control->insertPicture(image);
            } else if (c == u'|') {
                QTest::keyClick(control, Qt::Key_Return);
            } else if (c == u'\t') {
                QTest::keyClick(control, Qt::Key_Tab);
            } else {
                QTest::keyClicks(control, QString(c));
            }
        }
        control->update(true, true);
    }

    static QColor colour(int picture) { return QColor(0x30 + 0x40 * picture, 0x88, 0xCC - 0x30 * picture); }

    // The place in front of picture `k`, counted through the text.
    FTInsertionOffset front(int k) const
    {
        FTDocument *doc = control->getDoc();
        for (int p = 0; p < doc->getParagraphCount(); ++p) {
            const QString text = doc->getParagraph(p)->getText(true);
            for (int i = 0; i < text.size(); ++i) {
                if (text[i] == QChar(0) && k-- == 0)
                    return doc->newInsertionOffset(p, i);
            }
        }
        return FTInsertionOffset();
    }

    // Where picture `k` is drawn on the screen.
    QRect drawn(int k) const
    {
        const QImage shown = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb wanted = colour(k).rgb();
        QRect box;
        for (int y = 0; y < shown.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x) {
                if (row[x] == wanted)
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }

    // The line a place stands on; `bias` at a line's start names that line.
    int lineOf(const FTInsertionOffset &place) const
    {
        int line = 0;
        int column = 0;
        control->getDoc()->getParagraph(place.paragraph)->findLine(0, place.offset, place.bias, line, column);
        return line;
    }
    int lineStart(int paragraph, int line) const
    {
        return line == 0 ? 0 : control->getDoc()->getParagraph(paragraph)->getLineLength(0, line - 1);
    }
};

struct Place {
    const char *name;
    const char *text;
    int picture;   // which picture is clicked, counted through the text
    int line;      // the line of its paragraph the picture stands on
};

const Place kPlaces[] = {
    {"in the middle of a line", "ab#cd", 0, 0},
    {"at a paragraph's start", "#cd", 0, 0},
    {"at a paragraph's end", "ab#", 0, 0},
    {"alone in the text", "#", 0, 0},
    {"on the text's first line", "ab#cd|xy", 0, 0},
    {"on the text's last line", "xy|ab#cd", 0, 0},
    {"in front of another picture", "ab##cd", 0, 0},
    {"behind another picture", "ab##cd", 1, 0},
    {"behind a tab", "a\tb#c\td", 0, 0},
    {"behind a tab at the line's start", "\t#cd", 0, 0},
    {"behind a tab at the paragraph's end", "xy|ab\t#", 0, 0},
    {"beginning a wrapped line", "eins zwei drei vier fuenf sechs @cd", 0, 1},
    {"in the middle of a wrapped line", "eins zwei drei vier fuenf sechs @ab#cd", 1, 1},
    {"beginning a wrapped line, another picture behind it", "eins zwei drei vier fuenf sechs @#cd", 0, 1},
    {"behind a picture that begins a wrapped line", "eins zwei drei vier fuenf sechs @#cd", 1, 1},
    {"ending a line that wraps", "xy|ab#%cd", 0, 0},
    {"beginning a wrapped line behind another picture", "xy|ab#%cd", 1, 1},
    {"beginning a wrapped line behind a tab", "eins\tzwei drei vier fuenf sechs @cd", 0, 1},
    {"on a wrapped line of the text's first paragraph", "eins zwei drei vier fuenf sechs @ab#cd|xy", 1, 1},
};

const Qt::KeyboardModifiers kUnshifted = Qt::NoModifier;
const Qt::KeyboardModifiers kShifted = Qt::ShiftModifier;

struct Click {
    const char *name;
    Qt::KeyboardModifiers modifiers;
    bool frontHalf;   // on the half toward the picture's front
};

// A plain click puts the picture into resize mode; with Shift it selects from the caret (at the
// text's end) to the place clicked.
const Click kClicks[] = {
    {"a click on the front half", kUnshifted, true},
    {"a click on the back half", kUnshifted, false},
    {"a click with Shift on the front half", kShifted, true},
    {"a click with Shift on the back half", kShifted, false},
};

} // namespace

TEST(ControlPictureHomeKey, PosOneGoesToTheStartOfThePicturesLineAsFromACaretAtItsPlace)
{
    for (const Place &place : kPlaces) {
        for (const Click &click : kClicks) {
            for (const Qt::KeyboardModifiers key : {kUnshifted, kShifted}) {
                SCOPED_TRACE(testing::Message() << "a picture " << place.name << ", " << click.name
                                                << (key == kShifted ? ", Shift+Pos1" : ", Pos1"));
                TypedText host(QString::fromUtf8(place.text));
                FTDocument *doc = host.control->getDoc();
                FTInsertionOffset front = host.front(place.picture);
                front.bias = true;   // the picture's own line
                ASSERT_EQ(host.lineOf(front), place.line);
                const int start = host.lineStart(front.paragraph, place.line);
                const FTInsertionOffset end = doc->getInsertionOffset();

                const QRect picture = host.drawn(place.picture);
                ASSERT_FALSE(picture.isEmpty());
                const QPoint at(click.frontHalf ? picture.left() + picture.width() / 4
                                                : picture.right() - picture.width() / 4,
                                picture.center().y());
                QTest::mouseClick(host.control, Qt::LeftButton, click.modifiers, at);
                host.ticks += host.control->getTripleClickTime() + 1;
                ASSERT_EQ(doc->isInResizeMode(), click.modifiers == kUnshifted);
                QTest::keyClick(host.control, Qt::Key_Home, key);

                const FTInsertionOffset caret = doc->getInsertionOffset();
                EXPECT_FALSE(doc->isInResizeMode());
                EXPECT_EQ(caret.paragraph, front.paragraph);
                EXPECT_EQ(caret.offset, start);
                EXPECT_EQ(host.lineOf(caret), place.line);
                FTInsertionOffset selectedFrom;
                FTInsertionOffset selectedTo;
                doc->getSelectionRange(selectedFrom, selectedTo);
                if (key == kUnshifted) {
                    EXPECT_FALSE(doc->isSelected());
                } else if (click.modifiers == kUnshifted) {
                    // Left in front of the picture, the caret selects from the line's start to it.
                    EXPECT_EQ(selectedFrom.offset, start);
                    EXPECT_EQ(selectedTo.paragraph, front.paragraph);
                    EXPECT_EQ(selectedTo.offset, front.offset);
                } else {
                    // The selection the click made runs on from the line's start.
                    EXPECT_EQ(selectedFrom.offset, start);
                    EXPECT_EQ(selectedTo.compare(end), 0);
                }
                if (key == kUnshifted) {
                    // A caret standing in front of the picture goes to the same place.
                    TypedText caretHost(QString::fromUtf8(place.text));
                    FTDocument *caretDoc = caretHost.control->getDoc();
                    FTInsertionOffset inFront = caretHost.front(place.picture);
                    inFront.bias = inFront.isBetweenLines();   // at a line's start, on that line
                    caretDoc->setInsertionPoint(inFront, true);
                    caretDoc->setAnchor();
                    QTest::keyClick(caretHost.control, Qt::Key_Home);
                    QTest::keyClicks(caretHost.control, QStringLiteral("X"));
                    QTest::keyClicks(host.control, QStringLiteral("X"));
                    EXPECT_EQ(input_events::text(host.control), input_events::text(caretHost.control));
                }
            }
        }
    }
}
