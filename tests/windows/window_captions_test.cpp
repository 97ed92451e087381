#include "print_window_school.h"

#include "editor/test_window.h"
#include "widgets/bevel_button.h"
#include "windows/about/about_window.h"
#include "windows/menu/menu.h"
#include "windows/start/start_targets.h"
#include "windows/start/startfenster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The room a heading asks for (its text, margins and, when the list shows one, the sort
// arrow), as the list itself works it out.
struct HeadingRoom : QHeaderView {
    using QHeaderView::sectionSizeFromContents;
};

int headingRoom(const QHeaderView &header, int section)
{
    const auto room = &HeadingRoom::sectionSizeFromContents;
    return (header.*room)(section).width();
}

// Every window of the program, each tab page in turn: every caption shown on one line fits
// the box it is shown in, at the program's own font.
class WindowCaptionsTest : public PrintWindowTest {
protected:
    // The captions that do not fit in the visible part of a window, as
    // "window / control: "caption" needs N px, has M".
    QStringList clippedCaptions(QWidget *window)
    {
        QStringList clipped;
        QApplication::processEvents();
        for (QWidget *control : window->findChildren<QWidget *>()) {
            if (!control->isVisible())
                continue;
            const auto report = [&](const QString &text, int needed, int has) {
            if (needed > has)
                    clipped << QStringLiteral("%1 / %2: \"%3\" needs %4 px, has %5")
                                   .arg(window->objectName(), control->objectName(), text)
                                   .arg(needed)
                                   .arg(has);
            };
            if (auto *label = qobject_cast<QLabel *>(control)) {
                const QString text = label->text();
                if (label->wordWrap() || text.contains(QLatin1Char('\n')) || Qt::mightBeRichText(text))
                    continue;
                report(text, label->fontMetrics().horizontalAdvance(text), label->contentsRect().width());
            } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
                const QString text = QString(button->text()).remove(QLatin1Char('&'));
                if (text.isEmpty() || text.contains(QLatin1Char('\n')))
                    continue;
                report(text, button->fontMetrics().horizontalAdvance(text), captionWidth(button));
            } else if (auto *header = qobject_cast<QHeaderView *>(control)) {
                if (header->orientation() != Qt::Horizontal)
                    continue;
                for (int section = 0; section < header->count(); ++section) {
                    if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
                        continue;
                    const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
                    if (text.isEmpty())
                        continue;
                    report(text, headingRoom(*header, section), header->sectionSize(section));
                }
            }
        }
        return clipped;
    }

    // The width a button's caption is drawn in: its box without the frame's margins, and
    // without the mark and spacing of a check box or radio button.
    static int captionWidth(QAbstractButton *button)
    {
        if (auto *bevel = qobject_cast<BevelButton *>(button)) {
            // The caption's room on a face of a caption alone, and the caption's place beside
            // the picture: the part of that place inside the room.
            const QRect room = BevelButton::partsOf(bevel->look(), bevel->size(), QSize(1, 1), QSize()).caption;
            const QSize caption(bevel->fontMetrics().horizontalAdvance(bevel->text()), bevel->fontMetrics().height());
            const QRect place = BevelButton::partsOf(bevel->look(), bevel->size(), caption, bevel->picture().size()).caption;
            return std::min(place.right(), room.right()) - std::max(place.left(), room.left()) + 1;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox *>(button))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton *>(button))
            contents = QStyle::SE_RadioButtonContents;
        int width = button->style()->subElementRect(contents, &option, button).width();
        if (contents == QStyle::SE_PushButtonContents) {
            width -= 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2;
            if (!button->icon().isNull())
                width -= button->iconSize().width() + 4;
        }
        return width;
    }

    // The clipped captions of every tab page of a window.
    QStringList clippedOnEveryPage(QWidget *window)
    {
        QStringList clipped = clippedCaptions(window);
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                clipped << clippedCaptions(window);
            }
        }
        clipped.removeDuplicates();
        return clipped;
    }
};

TEST_F(WindowCaptionsTest, EveryCaptionOfEveryWindowFitsItsBox)
{
    useContext(1);
    const QWidgetList atStart = QApplication::topLevelWidgets();
    Startfenster::instance()->show();
    AboutWindow::showWindow();
    QStringList clipped = clippedOnEveryPage(Startfenster::instance());
    clipped << clippedOnEveryPage(AboutWindow::instance());
    TestWindow::showWindow();
    clipped << clippedOnEveryPage(TestWindow::openWindow());
    using startwindow::Target;
    for (const Target target : {Target::LeFaKlaKu, Target::Schuelerdaten, Target::KurseEinr1, Target::SchuelerKurse,
                                Target::KurseSchueler, Target::Drucken, Target::StatistikKontrolle, Target::WPLaden,
                                Target::JahrgLaden}) {
        const QWidgetList before = QApplication::topLevelWidgets();
        const startwindow::Opener opener = startwindow::openerFor(target);
        ASSERT_TRUE(bool(opener));
        opener(-1);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !before.contains(window)) {
                clipped << clippedOnEveryPage(window);
                window->close();
            }
        }
        QApplication::processEvents();
    }
    EXPECT_EQ(clipped, QStringList());
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && !atStart.contains(window))
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Menu::releaseInstance();
}

} // namespace
