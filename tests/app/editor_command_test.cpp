#include "app_fixture.h"

#include "editor/test_window.h"
#include "editor/textwindow1.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "settings/update_check.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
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

// The Edit items of the menubar act on the editor's text while its control has the focus,
// and are enabled as the control allows.
TEST_F(EditorCommandTest, EditItemsActOnTheFocusedEditorText)
{
    app.addMenuHandlers();
    TestWindow::showWindow();
    TestWindow *editor = TestWindow::openWindow();
    ASSERT_TRUE(editor);
    VezevozadEzid *text = editor->TestDisplay();
    QApplication::setActiveWindow(editor);
    text->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), text);
    QApplication::clipboard()->clear();

    text->setText(QStringLiteral("Bemerkung"));
    menu().refreshEnabling();
    EXPECT_FALSE(menu().isEnabled("EditUndo"));
    EXPECT_FALSE(menu().isEnabled("EditCopy"));

    EXPECT_TRUE(menu().choose("EditSelectAll"));
    EXPECT_TRUE(text->getDoc()->isSelected());
    menu().refreshEnabling();
    EXPECT_TRUE(menu().isEnabled("EditCopy"));
    EXPECT_TRUE(menu().choose("EditCut"));
    EXPECT_EQ(text->getDoc()->getText(), QString());
    EXPECT_TRUE(editor->isDirty());
    EXPECT_TRUE(menu().choose("EditPaste"));
    EXPECT_TRUE(menu().choose("EditPaste"));
    EXPECT_EQ(text->getDoc()->getText(), QStringLiteral("BemerkungBemerkung"));

    EXPECT_TRUE(menu().choose("EditUndo"));
    EXPECT_EQ(text->getDoc()->getText(), QStringLiteral("Bemerkung"));
    EXPECT_TRUE(menu().choose("EditRedo"));
    EXPECT_EQ(text->getDoc()->getText(), QStringLiteral("BemerkungBemerkung"));

    EXPECT_TRUE(menu().choose("EditSelectAll"));
    EXPECT_TRUE(menu().choose("EditCopy"));
    EXPECT_TRUE(menu().choose("EditClear"));
    EXPECT_EQ(text->getDoc()->getText(), QString());
    EXPECT_TRUE(menu().choose("EditUndo"));
    EXPECT_EQ(text->getDoc()->getText(), QStringLiteral("BemerkungBemerkung"));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("BemerkungBemerkung")));

    editor->markDirty(false);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
