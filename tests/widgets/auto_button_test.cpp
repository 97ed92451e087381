/*
 * Checks the button's face images pixel by pixel, and then the button itself by calling its mouse
 * handlers directly and comparing the signals raised and the face shown. Both halves use the same
 * small icon, whose known pixels at (8, 8), (10, 2) and the white corner serve as probes. The
 * fixture's log collects signal names in order, so a test sees missing, extra and misplaced
 * signals alike. The last tests place the button in a window, or give it a label, to check what it
 * takes from and does to its surroundings.
 */
#include "widgets/auto_button.h"
#include "widgets/button_faces.h"

#include <QColor>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Face = AutoButton::Face;

// A 20 x 20 icon on white with a grey square (value 0.5) and a red dot.
QImage testIcon()
{
    QImage icon(20, 20, QImage::Format_ARGB32);
    icon.fill(Qt::white);
    // The square covers 4 to 15 in both directions, so (8, 8) lies in it, while (0, 0) and (1, 1)
    // stay white.
    for (int y = 4; y < 16; ++y)
        for (int x = 4; x < 16; ++x)
            icon.setPixel(x, y, QColor::fromHsvF(0.6f, 0.5f, 0.5f).rgb());
    icon.setPixel(10, 2, qRgb(255, 0, 0));
    return icon;
}

TEST(ButtonFaces, PressedFaceDarkensEveryPixelButWhiteByAFifthOfItsValue)
{
    const QImage face = buttonfaces::pressedFace(testIcon(), QSize(26, 26));
    ASSERT_EQ(face.size(), QSize(26, 26));
    const QColor grey = face.pixelColor(8, 8);
    EXPECT_EQ(grey.alpha(), 255);
    // The fifth is taken of the full range, not of the pixel's own value: 0.5 - 0.2 = 0.3, where
    // scaling would give 0.4. The red dot goes from 1.0 to 0.8 in the same way.
    EXPECT_NEAR(grey.valueF(), 0.3, 0.01);
    EXPECT_NEAR(grey.hsvHueF(), 0.6, 0.01);
    EXPECT_NEAR(grey.hsvSaturationF(), 0.5, 0.02);
    EXPECT_NEAR(face.pixelColor(10, 2).valueF(), 0.8, 0.01);
    EXPECT_EQ(face.pixelColor(0, 0).alpha(), 0);   // white: see-through
}

TEST(ButtonFaces, DarkPixelsBecomeBlack)
{
    QImage icon(2, 2, QImage::Format_ARGB32);
    // A value of 0.1 is less than the 0.2 taken off, so the result has to stop at 0 instead of
    // going negative.
    icon.fill(QColor::fromHsvF(0.3f, 1.0f, 0.1f));
    const QColor pixel = buttonfaces::pressedFace(icon, QSize(2, 2)).pixelColor(1, 1);
    EXPECT_EQ(pixel.rgb(), qRgb(0, 0, 0));
}

TEST(ButtonFaces, DisabledFaceShowsDrawnPixelsAtHalfStrength)
{
    const QImage face = buttonfaces::disabledFace(testIcon(), QSize(26, 26));
    EXPECT_EQ(face.pixelColor(8, 8).alpha(), 130);
    // QColor::rgb() leaves the alpha out, so this compares the colour alone; the line above has
    // checked the alpha.
    EXPECT_EQ(face.pixelColor(8, 8).rgb(), testIcon().pixelColor(8, 8).rgb());
    EXPECT_EQ(face.pixelColor(1, 1).alpha(), 0);
}

TEST(ButtonFaces, ASmallIconLeavesTheRestOfTheButtonSeeThrough)
{
    for (const QImage &face : {buttonfaces::normalFace(testIcon(), QSize(26, 26)),
                               buttonfaces::pressedFace(testIcon(), QSize(26, 26)),
                               buttonfaces::disabledFace(testIcon(), QSize(26, 26))}) {
        for (int i = 0; i < 26; ++i) {
            // The 20-pixel icon is not stretched to the button's 26, so columns and rows 20 to 25
            // must stay empty. Each step checks one pixel in the right strip and one in the bottom
            // strip.
            for (int edge = 20; edge < 26; ++edge) {
                EXPECT_EQ(face.pixelColor(edge, i).alpha(), 0);
                EXPECT_EQ(face.pixelColor(i, edge).alpha(), 0);
            }
        }
    }
}

// The events a button raised, in order.
struct EventLog {
    // The connections capture this object's address, so the log must stay where it is and exist
    // whenever the button raises a signal.
    explicit EventLog(AutoButton &button)
    {
        QObject::connect(&button, &AutoButton::MouseDown, [this] { raised << "MouseDown"; });
        QObject::connect(&button, &AutoButton::Action, [this] { raised << "Action"; });
        QObject::connect(&button, &AutoButton::MouseUp, [this] { raised << "MouseUp"; });
    }
    QStringList raised;
};

class AutoButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The button sits at (10, 10), but the handlers take positions relative to the button
        // itself, so (25, 25) is still inside.
        button.setGeometry(10, 10, 26, 26);
        button.setIcon(testIcon());
    }

    AutoButton button;
    // Must be declared after `button`, because members are built in order and the log connects to
    // it at once.
    EventLog log{button};
};

TEST_F(AutoButtonTest, AClickInsideRaisesMouseDownActionMouseUp)
{
    QStringList &raised = log.raised;

    EXPECT_TRUE(button.Event_MouseDown(QPoint(10, 10)));
    EXPECT_EQ(button.face(), Face::Pressed);
    button.Event_MouseUp(QPoint(25, 25));
    EXPECT_EQ(raised, (QStringList{"MouseDown", "Action", "MouseUp"}));
    EXPECT_EQ(button.face(), Face::Normal);
}

TEST_F(AutoButtonTest, ReleasesOnTheLeftOrTopEdgeRaiseNoAction)
{
    // Covers all four sides: 0 and 26 both count as not inside, which leaves 1 to 25 for a release
    // that raises Action.
    for (const QPoint release : {QPoint(0, 10), QPoint(10, 0), QPoint(26, 10), QPoint(10, 26)}) {
        log.raised.clear();
        button.Event_MouseDown(QPoint(10, 10));
        button.Event_MouseUp(release);
        EXPECT_FALSE(log.raised.contains("Action")) << release.x() << "," << release.y();
        EXPECT_EQ(button.face(), Face::Normal);
    }
}

TEST_F(AutoButtonTest, DraggingOutAndBackFollowsTheMouse)
{
    button.Event_MouseDown(QPoint(10, 10));
    // Three zones matter to a drag: 25 is inside, 27 outside, and 26 keeps whatever state there
    // was.
    button.Event_MouseDrag(QPoint(26, 10));   // on the edge: neither inside nor outside
    EXPECT_EQ(button.face(), Face::Pressed);
    button.Event_MouseDrag(QPoint(27, 10));
    EXPECT_EQ(button.face(), Face::Normal);
    EXPECT_TRUE(button.dragOutside());
    button.Event_MouseDrag(QPoint(25, 10));
    EXPECT_EQ(button.face(), Face::Pressed);
    EXPECT_FALSE(button.dragOutside());

    // Drops the MouseDown of the press, so the list below holds only what the release raises.
    log.raised.clear();
    button.Event_MouseUp(QPoint(25, 10));
    EXPECT_EQ(log.raised, (QStringList{"Action", "MouseUp"}));
}

TEST_F(AutoButtonTest, ReleasedOutsideItRaisesOnlyMouseDown)
{
    QStringList &raised = log.raised;
    button.Event_MouseDown(QPoint(10, 10));
    button.Event_MouseDrag(QPoint(40, 10));
    button.Event_MouseUp(QPoint(40, 10));
    // Not even MouseUp is raised for a release outside, and the drag flag is cleared for the next
    // press.
    EXPECT_EQ(raised, QStringList{"MouseDown"});
    EXPECT_FALSE(button.dragOutside());
    EXPECT_EQ(button.face(), Face::Normal);
}

TEST_F(AutoButtonTest, AToggleStaysOnUntilTheNextPress)
{
    button.Toggle = true;
    QStringList &raised = log.raised;

    EXPECT_TRUE(button.Event_MouseDown(QPoint(10, 10)));
    button.Event_MouseUp(QPoint(10, 10));
    EXPECT_EQ(raised, (QStringList{"MouseDown", "Action", "MouseUp"}));
    EXPECT_TRUE(button.toggleOn);
    EXPECT_EQ(button.face(), Face::Pressed);

    raised.clear();
    // The second press switches the toggle off and returns false. It raises MouseUp by itself,
    // without Action, so no release is sent here.
    EXPECT_FALSE(button.Event_MouseDown(QPoint(10, 10)));
    EXPECT_EQ(raised, (QStringList{"MouseDown", "MouseUp"}));
    EXPECT_FALSE(button.toggleOn);
    EXPECT_EQ(button.face(), Face::Normal);
}

TEST_F(AutoButtonTest, TheFaceFollowsEveryChangeOfEnabled)
{
    button.setEnabled(false);
    EXPECT_EQ(button.face(), Face::Disabled);
    button.setEnabled(true);
    EXPECT_EQ(button.face(), Face::Normal);

    // An Action handler that disables its own button: the disabled face shows at once,
    // and enabling it again brings back a button that takes presses.
    QObject::connect(&button, &AutoButton::Action, [this] { button.setEnabled(false); });
    button.Event_MouseDown(QPoint(10, 10));
    button.Event_MouseUp(QPoint(10, 10));
    // The handler ran in the middle of Event_MouseUp, so the rest of the release must not put the
    // normal face back over the disabled one.
    EXPECT_EQ(button.face(), Face::Disabled);
    button.setEnabled(true);
    EXPECT_EQ(button.face(), Face::Normal);
    EXPECT_TRUE(button.Event_MouseDown(QPoint(10, 10)));
}

TEST(AutoButtonOpening, AButtonOpenedDisabledShowsTheDisabledFaceAndRecoversWhenEnabled)
{
    QWidget window;
    // The window is disabled before the button exists. The button takes that state from its parent
    // and is never enabled or disabled directly, so it must also notice when the parent changes.
    window.setEnabled(false);
    AutoButton button(&window);
    button.setGeometry(0, 0, 26, 26);
    button.setIcon(testIcon());
    EXPECT_EQ(button.face(), Face::Disabled);
    window.setEnabled(true);
    EXPECT_EQ(button.face(), Face::Normal);
}

TEST(AutoButtonLabel, ThePressedButtonShowsItsLabelBold)
{
    // Declared before the button, which is given its address, so that the label is destroyed last.
    QLabel label(QStringLiteral("Speichern"));
    AutoButton button;
    button.setGeometry(0, 0, 26, 26);
    button.setIcon(testIcon());
    button.setMyText(&label);
    button.Event_MouseDown(QPoint(5, 5));
    EXPECT_TRUE(label.font().bold());
    button.Event_MouseUp(QPoint(5, 5));
    EXPECT_FALSE(label.font().bold());
}

TEST(AutoButtonPainting, ShowsTheFaceOfItsState)
{
    QWidget window;
    window.resize(40, 40);
    window.setStyleSheet(QStringLiteral("background: white"));
    AutoButton button(&window);
    button.setGeometry(0, 0, 26, 26);
    button.setIcon(testIcon());
    window.show();
    // The button fills the window's top left corner, so (8, 8) is the same grey pixel in both. It
    // should read 0.5 at rest and 0.3 when pressed, as in the face tests above.
    const QColor normal = window.grab().toImage().pixelColor(8, 8);
    EXPECT_NEAR(normal.valueF(), 0.5, 0.02);
    button.Event_MouseDown(QPoint(5, 5));
    const QColor pressed = window.grab().toImage().pixelColor(8, 8);
    EXPECT_NEAR(pressed.valueF(), 0.3, 0.02);
}

} // namespace
