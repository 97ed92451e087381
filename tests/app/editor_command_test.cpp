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
#include <QMenu>
#include <QMenuBar>
#include <QTest>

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

// The menus of the editor's menubar, by their titles.
QStringList menubarMenus(const TestWindow &editor)
{
    QStringList titles;
    if (const auto *bar = qobject_cast<const QMenuBar *>(editor.menuWidget())) {
        for (const QAction *menu : bar->actions())
            titles << menu->text();
    }
    return titles;
}

// The editor carries the same menubar whether it is opened from the menu or for the text kept
// at the end of an earlier session ("Öffnen" of the offer at start), and with the same room for
// its text.
TEST_F(EditorCommandTest, TheEditorOpenedForAKeptTextHasTheMenusOfTheOneOpenedFromTheMenu)
{
    app.addMenuHandlers();
    menu().item("Textbearb")->trigger();
    TestWindow *fromMenu = TestWindow::openWindow();
    ASSERT_TRUE(fromMenu);
    const QStringList menus = menubarMenus(*fromMenu);
    const QSize size = fromMenu->size();
    EXPECT_TRUE(menus.contains(menu().menu("EditMenu")->title())) << menus.join(" / ").toStdString();
    fromMenu->TestDisplay()->setText(QStringLiteral("Bemerkung"));
    fromMenu->markDirty(true);
    TestWindow::keepTextForNextStart();
    delete fromMenu;   // the session ends: no close, nothing given up
    ASSERT_FALSE(TestWindow::openWindow());

    dialogs.answer(QStringLiteral("Öffnen"));
    TestWindow::offerKeptText();
    TestWindow *forKeptText = TestWindow::openWindow();
    ASSERT_TRUE(forKeptText);
    EXPECT_TRUE(forKeptText->isDirty());
    EXPECT_EQ(menubarMenus(*forKeptText), menus);
    EXPECT_EQ(forKeptText->size(), size);
    forKeptText->markDirty(false);
    forKeptText->close();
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

// The editor window carries the menubar; the Edit shortcuts typed into its text act on it.
TEST_F(EditorCommandTest, EditShortcutsActOnTheEditorText)
{
    app.addMenuHandlers();
    menu().item("Textbearb")->trigger();
    TestWindow *editor = TestWindow::openWindow();
    ASSERT_TRUE(editor);
    auto *bar = qobject_cast<QMenuBar *>(editor->menuWidget());
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->actions().contains(menu().menu("EditMenu")->menuAction()));
    VezevozadEzid *text = editor->TestDisplay();
    QApplication::setActiveWindow(editor);
    text->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), text);
    QApplication::clipboard()->clear();

    QTest::keyClicks(text, QStringLiteral("Kurs"));
    EXPECT_EQ(text->getDoc()->getText(), QStringLiteral("Kurs"));
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->getDoc()->getText(), QString());
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text->getDoc()->getText(), QStringLiteral("Kurs"));
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(text->getDoc()->isSelected());
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Kurs")));
    QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text->getDoc()->getText(), QString());
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text->getDoc()->getText(), QStringLiteral("KursKurs"));
    // Ctrl with Home and End goes to the text's ends; the shortcuts around it still act.
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(text, QStringLiteral("X"));
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(text, QStringLiteral("Y"));
    EXPECT_EQ(text->getDoc()->getText(), QStringLiteral("XKursKursY"));
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->getDoc()->getText(), QStringLiteral("XKursKurs"));

    editor->markDirty(false);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// While the editor's text has the focus the six Edit items do not enable themselves: the text
// enables and names them. When the focus leaves, their auto-enable flags and captions are as
// before.
TEST_F(EditorCommandTest, TheFocusedTextTakesOverTheEditItemsEnabling)
{
    const QStringList items{"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear"};
    app.addMenuHandlers();
    QStringList ownCaptions;
    for (const QString &item : items)
        ownCaptions << caption(item);
    menu().setAutoEnable("EditCut", false);   // an item that was off before keeps being off
    menu().item("Textbearb")->trigger();
    TestWindow *editor = TestWindow::openWindow();
    ASSERT_TRUE(editor);
    VezevozadEzid *text = editor->TestDisplay();
    QApplication::setActiveWindow(editor);
    text->setFocus();
    for (const QString &item : items)
        EXPECT_FALSE(menu().autoEnable(item)) << item.toStdString();
    EXPECT_TRUE(menu().autoEnable("EditSelectAll"));

    menu().refreshEnabling();
    EXPECT_FALSE(menu().isEnabled("EditUndo"));
    EXPECT_EQ(caption("EditUndo"), QStringLiteral("&Undo"));
    QTest::keyClicks(text, QStringLiteral("Raum"));
    menu().refreshEnabling();
    EXPECT_TRUE(menu().isEnabled("EditUndo"));
    EXPECT_EQ(caption("EditUndo"), QStringLiteral("&Undo Typing"));
    EXPECT_FALSE(menu().isEnabled("EditCopy"));

    editor->control(QStringLiteral("SearchText"))->setFocus();
    for (const QString &item : items)
        EXPECT_EQ(menu().autoEnable(item), item != QLatin1String("EditCut")) << item.toStdString();
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(caption(items[i]), ownCaptions[i]);

    editor->markDirty(false);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
