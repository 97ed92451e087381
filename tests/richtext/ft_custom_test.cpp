/*
 * Exercises custom objects and hyperlink objects of the rich text model through their events,
 * drawing and stored form. A recording subclass writes the events it overrides as lines into the
 * fixture's log; the tests feed it input through the call methods and compare the log, so the
 * order of events is pinned as well. Hyperlinks are checked through their encoded data, through
 * the calls a recording surface collects, and through a control that notes addresses instead of
 * opening them.
 */
#include "layout_fixture.h"
#include "xml_golden.h"

#include "richtext/model/ft_custom_hyperlink.h"
#include "richtext/model/ft_utilities.h"

#include "platform/graphics.h"

#include <QDomDocument>

namespace {

class RecordingCustom : public FTCustom {
public:
    RecordingCustom(RichTextControl *control, int width, int height, QStringList &log)
        : FTCustom(control, width, height, true), log_(log)
    {
        // Has to run here and not in the base constructor: while FTCustom is being constructed,
        // virtual calls do not reach the overrides below, and the open and paint events would be
        // missing from the log.
        finishConstruction();
    }
    // Answer to the focus event: 0 leaves the object without an idle timer, 500 starts one with
    // that interval.
    int focusPeriod = 0;
    // Answer to the idle event: 100 becomes the new interval, 0 keeps the current one.
    int idleAnswer = 0;

    int Event_GotFocus() override { log_ << QStringLiteral("focus"); return focusPeriod; }
    int Event_Idle() override { log_ << QStringLiteral("idle"); return idleAnswer; }
    void Event_LostFocus() override { log_ << QStringLiteral("lost"); }
    void Event_MouseEnter() override { log_ << QStringLiteral("enter"); }
    void Event_MouseExit() override { log_ << QStringLiteral("exit"); }
    void Event_MouseMove(int x, int y) override { log_ << QStringLiteral("move %1 %2").arg(x).arg(y); }
    void Event_MouseDown(int x, int y) override { log_ << QStringLiteral("down %1 %2").arg(x).arg(y); }
    void Event_Open() override { log_ << QStringLiteral("open"); }
    void Event_Paint(platform::Graphics &g, bool printing, double scale) override
    {
        log_ << QStringLiteral("paint %1x%2 %3 %4").arg(g.width()).arg(g.height()).arg(printing).arg(scale);
    }

private:
    // Refers to the caller's list, which must outlive this object.
    QStringList &log_;
};

class CustomTest : public LayoutFixture {
protected:
    // Starts empty in each test, because the framework builds a new fixture for each, and outlives
    // the objects a test body declares.
    QStringList log;
};

// Keeps the control's own address check, but notes an accepted address instead of opening it.
class AddressRecorder : public RichTextControl {
public:
    QStringList opened;
    bool openAddress(const QString &url) override
    {
        if (!isOpenableAddress(url))
            return false;
        opened << url;
        return true;
    }
};

TEST_F(CustomTest, ConstructionOpensAndPaintsOnce)
{
    RecordingCustom custom(&control, 1, 1, log);
    // The requested 1x1 is raised to 3x3, and construction paints once, not for printing, at scale
    // 1.
    EXPECT_EQ(log, QStringList({"open", "paint 3x3 0 1"}));
    EXPECT_EQ(custom.getOriginalPicture().size(), QSize(3, 3));
}

TEST_F(CustomTest, MouseEnterMoveExit)
{
    RecordingCustom custom(&control, 40, 20, log);
    platform::RecordingGraphics g;
    // The baseline is the bottom edge: with a height of 20 the top lies at 180, so y 190 becomes
    // local 10.
    custom.drawForeground(g, 0, 100, 200, 0, 500, 0, 0, true, 1.0);   // drawn at 100, baseline 200
    log.clear();
    custom.callMouseMovement(90, 190);    // local (-10, 10): outside
    custom.callMouseMovement(110, 190);   // local (10, 10): inside
    custom.callMouseMovement(140, 200);   // local (40, 20): the corner is inside
    custom.callMouseMovement(141, 200);   // outside again
    // Moves are reported outside the object too, and an enter or exit is logged before the move
    // that caused it.
    EXPECT_EQ(log, QStringList({"move -10 10", "enter", "move 10 10", "move 40 20", "exit",
                                "move 41 20"}));
    log.clear();
    custom.callMouseDown(105, 185);
    EXPECT_EQ(log, QStringList({"down 5 5"}));
}

TEST_F(CustomTest, IdleTimerFollowsTheFocus)
{
    RecordingCustom custom(&control, 10, 10, log);
    custom.callGotFocus();
    EXPECT_FALSE(custom.idleTimer());
    custom.focusPeriod = 500;
    custom.callGotFocus();
    ASSERT_TRUE(custom.idleTimer());
    EXPECT_EQ(custom.idleTimer()->interval(), 500);
    EXPECT_TRUE(custom.idleTimer()->isActive());
    custom.idleAnswer = 100;
    custom.callIdle();
    EXPECT_EQ(custom.idleTimer()->interval(), 100);
    custom.idleAnswer = 0;
    custom.callIdle();
    EXPECT_EQ(custom.idleTimer()->interval(), 100);
    custom.callMouseMovement(5, 5 - 0);
    custom.callLostFocus();
    EXPECT_FALSE(custom.idleTimer());
    EXPECT_FALSE(custom.isMouseInsideControl());
    // Nothing may be logged after the lost focus, not even an exit for the pointer.
    EXPECT_EQ(log.last(), "lost");
}

TEST_F(CustomTest, UnansweredSaveWritesAPlainPicture)
{
    RecordingCustom custom(&control, 4, 4, log);
    const QString xml = writeXml([&](QXmlStreamWriter &w) { custom.getXML(w); });
    EXPECT_TRUE(xml.contains(QStringLiteral("<FTPicture t=\"png\" e=\""))) << xml.toStdString();
    EXPECT_FALSE(custom.callKeyDown(QStringLiteral("a")));
    EXPECT_FALSE(custom.callMouseWheel(0, 0, 1, 1));
}

TEST_F(CustomTest, HyperlinkData)
{
    FTCustomHyperlink unknown(&control, QStringLiteral("Arial"), 12, QString(), QString());
    EXPECT_EQ(unknown.displayText, "Unknown");
    // The encoded form is Base64 over fields separated by carriage returns, with the display text
    // first.
    EXPECT_TRUE(QString::fromUtf8(QByteArray::fromBase64(unknown.encodeData().toLatin1()))
                    .startsWith(QStringLiteral("Unknown\r")));
    EXPECT_FALSE(unknown.isResizable());

    FTCustomHyperlink link(&control, QStringLiteral("Arial"), 14, QStringLiteral("Schule"),
                           QStringLiteral("mailto:sekretariat@example.org"));
    EXPECT_TRUE(unknown.decodeData(link.encodeData()));
    EXPECT_EQ(unknown.displayText, "Schule");
    EXPECT_EQ(unknown.font, "Arial");
    EXPECT_EQ(unknown.fontSize, 14);
    EXPECT_EQ(unknown.url, "mailto:sekretariat@example.org");

    // One field too many after the text pushes the rest along: "b" lands in the font and "Arial"
    // in the size.
    const QString shifted = QString::fromLatin1(QStringLiteral("a\rb\rArial\r12\rx").toUtf8().toBase64());
    EXPECT_TRUE(unknown.decodeData(shifted));
    EXPECT_EQ(unknown.font, "b");
    EXPECT_EQ(unknown.fontSize, 1);   // read from "Arial": no number, clamped to the smallest size

    // Undecodable data is reported and also resets font and size to Arial 12, so the "b" and 1
    // from before do not linger.
    EXPECT_FALSE(unknown.decodeData(QStringLiteral("@@not base64@@")));
    EXPECT_EQ(unknown.font, "Arial");
    EXPECT_EQ(unknown.fontSize, 12);
}

TEST_F(CustomTest, MalformedHyperlinkElementStillLoads)
{
    // Missing data, a width that is no number and a negative height must still give a usable
    // object: a picture at least 3 wide and a font size within the limit.
    for (const char *text : {"<FTCustomHyperlink w=\"40\" h=\"14\"/>",
                             "<FTCustomHyperlink data=\"QQ==\" w=\"x\" h=\"-3\"/>",
                             "<FTCustomHyperlink data=\"QQ1CDTk5OTk5OTk5OTk5OQ1D\" w=\"40\" h=\"14\"/>"}) {
        QDomDocument dom;
        ASSERT_TRUE(dom.setContent(QString::fromLatin1(text)));
        FTCustomHyperlink link(&control, dom.documentElement(), true);
        EXPECT_GE(link.getPicture().width(), 3) << text;
        EXPECT_LE(link.fontSize, FTUtilities::maxFontSize) << text;
    }
}

TEST_F(CustomTest, LinkOpensOnlyWebAndMailAddresses)
{
    AddressRecorder host;
    for (const char *url : {"https://example.org/a", "http://example.org", "mailto:a@b.de",
                            "file:///etc/passwd", "javascript:alert(1)", "", "/bin/sh",
                            "https://", "ftp://example.org"}) {
        FTCustomHyperlink link(&host, QStringLiteral("Arial"), 12, QStringLiteral("x"),
                               QString::fromLatin1(url));
        link.Event_MouseUp(0, 0);
    }
    EXPECT_EQ(host.opened, QStringList({"https://example.org/a", "http://example.org",
                                        "mailto:a@b.de"}));
}

TEST_F(CustomTest, PrintedLinkAtScaleFour)
{
    FTCustomHyperlink link(&control, QStringLiteral("Arial"), 12, QStringLiteral("Link"),
                           QStringLiteral("https://example.org"));
    platform::RecordingGraphics g(200, 80);
    link.drawLink(g, true, 4.0);
    // Measured on a surface of its own, so that g holds only the three calls of drawLink. The size
    // is 12 points times the scale of 4.
    const double ascent = [&] {
        platform::RecordingGraphics m;
        m.setTextFont(QStringLiteral("Arial"));
        m.setTextSize(48);
        return m.textAscent();
    }();
    const int y = static_cast<int>(ascent + 4);
    ASSERT_EQ(g.calls().size(), 3);
    EXPECT_EQ(g.calls()[0], "fillrect 0 0 200 80 #ffffff");
    // The underline sits 4 below the ascent, is 4 thick, and runs from 4 to 192, which is 8 short
    // of the right edge.
    EXPECT_EQ(g.calls()[1], QStringLiteral("line 4 %1 192 %1 w4 #0000ff").arg(y));
    EXPECT_TRUE(g.calls()[2].startsWith(QStringLiteral("text 4 "))) << g.calls()[2].toStdString();
    EXPECT_TRUE(g.calls()[2].contains(QStringLiteral("\"Link\" Arial 48 #0000ff")));
}

TEST_F(CustomTest, HoverChangesTheCursorOnlyWhenItDiffers)
{
    FTCustomHyperlink link(&control, QStringLiteral("Arial"), 12, QStringLiteral("x"), QString());
    link.Event_MouseEnter();
    EXPECT_EQ(control.getMouseCursor(), 13);
    EXPECT_EQ(link.getCurrentCursor(), 13);
    // A second enter without an exit between changes nothing, and a single exit still brings the
    // control back to 0.
    link.Event_MouseEnter();
    EXPECT_EQ(link.getCurrentCursor(), 13);
    link.Event_MouseExit();
    EXPECT_EQ(control.getMouseCursor(), 0);
}

} // namespace
