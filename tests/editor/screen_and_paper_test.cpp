// The page the editor shows is the paper it prints on: a new text takes the paper of the
// stored page setup, so pages and lines break on screen where they break on paper.
#include "editor_window_fixture.h"

#include "richtext/sample_document.h"

#include "core/globals.h"
#include "platform/graphics.h"

#include <QApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kA4Setup = QStringLiteral("Width=595.276;Height=841.89;Orientation=Portrait");

// Sets the stored page setup for one test and puts the previous one back.
class StoredPageSetup {
public:
    explicit StoredPageSetup(const QString &text) : previous_(globalsModule::gThePrintSettings)
    {
        globalsModule::gThePrintSettings = text;
    }
    ~StoredPageSetup() { globalsModule::gThePrintSettings = previous_; }
    StoredPageSetup(const StoredPageSetup &) = delete;
    StoredPageSetup &operator=(const StoredPageSetup &) = delete;

private:
    QString previous_;
};

// A4 as printing measures it: 595 by 842 points.
QSizeF a4Inches()
{
    return QSizeF(595, 842) / 72;
}

// The text a sheet shows, line by line: the strings drawn at one baseline joined, the
// page number under the text left out.
QStringList drawnLines(const QStringList &calls)
{
    static const QRegularExpression text(QStringLiteral(R"re(^text (\S+) (\S+) "(.*)" \S+ \S+)re"));
    static const QRegularExpression pageNumber(QStringLiteral("^Seite \\d+$"));
    QStringList lines;
    QString baseline;
    for (const QString &call : calls) {
        const QRegularExpressionMatch m = text.match(call);
        if (!m.hasMatch() || pageNumber.match(m.captured(3)).hasMatch())
            continue;
        if (m.captured(2) != baseline || lines.isEmpty())
            lines << QString();
        baseline = m.captured(2);
        lines.last() += QStringLiteral("[%1]").arg(m.captured(1)) + m.captured(3);
    }
    return lines;
}

} // namespace

class ScreenAndPaperTest : public EditorWindowTest {
protected:
    // The lines of every page of the editor's text as the screen draws them.
    std::vector<QStringList> screenPages()
    {
        doc().finishPagination();
        std::vector<QStringList> pages;
        for (int page = 0; page < doc().getNumberOfPages(); ++page) {
            platform::RecordingGraphics surface(doc().getPageWidth() * 72, doc().getPageHeight() * 72);
            doc().drawPage(surface, page, 1.0, true);
            pages.push_back(drawnLines(surface.calls()));
        }
        return pages;
    }

    // Prints the editor's text through its print button and expects every sheet to show the
    // lines of its page on screen.
    void expectSheetsShowTheScreenPages(const std::vector<QStringList> &screen)
    {
        const size_t printedBefore = dialogs.printedSheets().size();
        dialogs.answer(QStringLiteral("all"));
        window().AutoButton1_Action();
        const std::vector<QStringList> &sheets = dialogs.printedSheets();
        ASSERT_EQ(sheets.size() - printedBefore, screen.size());
        for (size_t page = 0; page < screen.size(); ++page)
            EXPECT_EQ(drawnLines(sheets[printedBefore + page]), screen[page]) << "page " << page + 1;
    }
};

TEST_F(ScreenAndPaperTest, ANewTextTakesThePaperOfTheStoredPageSetup)
{
    struct Case {
        QString stored;
        QSizeF inches;
    };
    const Case cases[] = {
        {QString(), a4Inches()},
        {kA4Setup, a4Inches()},
        {QStringLiteral("Width=612;Height=792;Orientation=Portrait"), QSizeF(8.5, 11)},
        {QStringLiteral("Width=612;Height=1008;Orientation=Landscape"), QSizeF(14, 8.5)},
        {QStringLiteral("Width=abc"), a4Inches()},
    };
    for (const Case &c : cases) {
        StoredPageSetup stored(c.stored);
        EXPECT_NEAR(doc().getPageWidth(), c.inches.width(), 1e-6) << c.stored.toStdString();
        EXPECT_NEAR(doc().getPageHeight(), c.inches.height(), 1e-6) << c.stored.toStdString();
        window().markDirty(false);
        window().close();
        processDeferredDeletes();
    }
}

TEST_F(ScreenAndPaperTest, ATextReadFromAFileKeepsItsOwnPage)
{
    StoredPageSetup stored(kA4Setup);
    const QString rtf = path(QStringLiteral("Brief.rtf"));
    writeFile(rtf, QByteArrayLiteral("{\\rtf1\\ansi\\paperw12240\\paperh20160 Sehr geehrte Eltern\\par}"));
    ASSERT_TRUE(window().loadFile(rtf));
    EXPECT_DOUBLE_EQ(doc().getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(doc().getPageHeight(), 14);
}

// Every sheet of the printout shows the lines of its page on screen, broken at the same
// characters and drawn at the same places.
TEST_F(ScreenAndPaperTest, PagesAndLinesBreakOnScreenWhereTheyBreakOnPaper)
{
    StoredPageSetup stored(kA4Setup);
    VezevozadEzid &display = *window().TestDisplay();
    sample::fill(doc(), display, 8);
    display.updateFull();
    const std::vector<QStringList> screen = screenPages();
    ASSERT_GT(screen.size(), 3u);
    expectSheetsShowTheScreenPages(screen);
}

// A text read from a file keeps its own paper on screen, and prints on it too: the stored A4
// setup changes no line of a Letter or a Legal text on paper.
TEST_F(ScreenAndPaperTest, ATextWithItsOwnPaperPrintsItsScreenPages)
{
    struct Case {
        const char *name;
        QByteArray paper;
    };
    const Case cases[] = {
        {"Letter", QByteArrayLiteral("\\paperw12240\\paperh15840")},
        {"Legal", QByteArrayLiteral("\\paperw12240\\paperh20160")},
        {"Letter quer", QByteArrayLiteral("\\paperw15840\\paperh12240\\landscape")},
    };
    StoredPageSetup stored(kA4Setup);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray rtf = "{\\rtf1\\ansi" + c.paper + "\\margl1440\\margr1440\\margt1440\\margb1440 ";
        for (int i = 1; i <= 150; ++i)
            rtf += "Absatz " + QByteArray::number(i) + " der Eltern und Lehrer, die den Kurs gemeinsam planen.\\par ";
        rtf += "}";
        const QString file = path(QStringLiteral("Brief.rtf"));
        writeFile(file, rtf);
        ASSERT_TRUE(window().loadFile(file));
        const std::vector<QStringList> screen = screenPages();
        ASSERT_GT(screen.size(), 2u);
        expectSheetsShowTheScreenPages(screen);
        window().markDirty(false);
    }
}

// With VELORIN_SCREENSHOT_DIR set, the editor showing a sample text on the stored A4 paper at
// 75 % and the PDF of its printout are written there, to be laid side by side.
TEST_F(ScreenAndPaperTest, ScreenshotsWhenAsked)
{
    const QString dir = qEnvironmentVariable("VELORIN_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP();
    StoredPageSetup stored(kA4Setup);
    window().resize(1000, 1000);
    window().show();
    sample::fill(doc(), *window().TestDisplay(), 8);
    window().SizeMenu11_Action(QStringLiteral("75%"));
    window().TestDisplay()->updateFull();
    QApplication::processEvents();
    window().grab().save(dir + QStringLiteral("/editor_a4_screen.png"));
    dialogs.answer(dir + QStringLiteral("/editor_a4_print.pdf"));
    window().AutoButton1_Action();
}
