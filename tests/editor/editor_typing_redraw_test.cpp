#include "editor_window_fixture.h"
#include "support/screen_redraws.h"

#include "richtext/model/ft_paragraph.h"

#include <QApplication>

// In the editor window a typed key is on the screen at the next pass of the event loop, only
// the band of its line is copied there, and the screen shows what a full redraw shows (the page
// numbers the window draws under every page included).

namespace {

using namespace screen_redraws;
using EditorTypingRedrawTest = EditorWindowTest;

} // namespace

TEST_F(EditorTypingRedrawTest, ATypedKeyIsOnScreenAtTheNextPassAsAFullRedrawShowsIt)
{
    window().show();
    VezevozadEzid *display = window().TestDisplay();
    for (int i = 0; i < 60; ++i)
        doc().addNewParagraph(nullptr)->addText(QStringLiteral("Absatz %1 mit etwas Text.").arg(i), -1);
    doc().setInsertionPoint(3, 6, true);
    display->updateFull();
    window().activateWindow();
    display->setFocus();
    runReadyEvents();
    const QString before = doc().getParagraph(3)->getText(true);
    TimersHeld held;
    Paints paints(display);
    paints.painted = QRegion();
    postKey(display, Qt::Key_A, QStringLiteral("x"));
    runReadyEvents();
    EXPECT_EQ(doc().getParagraph(3)->getText(true), before.left(6) + QStringLiteral("x") + before.mid(6));
    ASSERT_FALSE(paints.painted.isEmpty());
    EXPECT_LT(paints.painted.boundingRect().height(), display->height() / 4);
    const QImage shown = onScreen(display);
    EXPECT_TRUE(shown == fullRedrawOnScreen(display));
}
