// Every list column that shows subject or teacher codes shows a whole code, however wide its
// letters, in the program's own font.

#include "print_window_school.h"

#include "platform/list_box.h"
#include "windows/masterdata/lefaklaku.h"
#include "windows/start/start_targets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using startwindow::Target;

using CodeColumnsTest = PrintWindowTest;

QMainWindow *frontWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<QMainWindow *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

TEST_F(CodeColumnsTest, EveryCodeColumnShowsAWholeCode)
{
    useContext(1);
    const struct {
        const char *window;
        Target target;
        int tab;
        const char *list;
        int column;
    } cases[] = {
        {"Schüler - Kurse, L.", Target::SchuelerKurse, -1, "KursListBox1", 5},
        {"Schüler - Kurse, L. rechts", Target::SchuelerKurse, -1, "KursListBox2", 5},
        {"Fächer, Kürzel", Target::LeFaKlaKu, LeFaKlaKu::SubjectsTab, "FaecherList", 1},
        {"Lehrer, Kürzel", Target::LeFaKlaKu, LeFaKlaKu::TeachersTab, "LehrerList", 1},
        {"Klassen, Tutoren", Target::LeFaKlaKu, LeFaKlaKu::ClassesTab, "KlassLibo", 2},
        {"Kurse, Lehrer", Target::LeFaKlaKu, LeFaKlaKu::CoursesTab, "KurseList", 3},
        {"Drucken, Lhr", Target::Drucken, -1, "ListBox1", 3},
        {"Kontrolle, Lhr", Target::StatistikKontrolle, -1, "ListBox1", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        startwindow::openerFor(c.target)(c.tab);
        QCoreApplication::processEvents();
        const QPointer<QMainWindow> window = frontWindow();
        ASSERT_NE(window, nullptr);
        auto *list = window->findChild<platform::ListBox *>(QLatin1String(c.list));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        list->deleteAllRows();
        list->addRow(QStringList(list->columnCount(), QStringLiteral("WWW")));
        QCoreApplication::processEvents();

        // The room the cell's text and margins ask for, as the list's own cell drawing works it out.
        const QAbstractItemView &view = *list;
        EXPECT_GE(list->header()->sectionSize(c.column), view.sizeHintForColumn(c.column));
        // The other columns still leave the list its width: the code column is not pushed out of view.
        EXPECT_LE(list->header()->sectionPosition(c.column) + list->header()->sectionSize(c.column),
                  list->viewport()->width());

        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
