#include "app_fixture.h"

#include "editor/test_window.h"
#include "editor/textwindow1.h"
#include "settings/update_check.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>

namespace {

using EditorCommandTest = AppTest;

// The menu item shows the editor; choosing it again brings the same window with its text.
TEST_F(EditorCommandTest, TextBearbeitenShowsTheOneEditor)
{
    app.addMenuHandlers();
    menu().item("Textbearb")->trigger();
    TestWindow *editor = TestWindow::openWindow();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    menu().item("Textbearb")->trigger();
    EXPECT_EQ(TestWindow::openWindow(), editor);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
