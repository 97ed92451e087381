// A saved text counts as unchanged until the next change, under the name of the file it was
// saved to, letter case and all.

#include "editor_window_fixture.h"
#include "richtext_control/input_events.h"
#include "support/program_folder.h"

#include <functional>
#include <ostream>

namespace saved_text {

const QString kOtherFile = QStringLiteral("Anderer Text.txt");

// The editor shown, with another text to load in the test's folder.
class SavedTextTest : public EditorWindowTest {
protected:
    SavedTextTest()
    {
        window().show();
        writeFile(path(kOtherFile), "Ein anderer Text");
    }
    void typeKeys(const QString &text) { input_events::type(window().TestDisplay(), text); }
    // Saves with the button, the file dialog answered with `file` of the test's folder.
    void saveWith(const char *button, const QString &file)
    {
        dialogs.answer(path(file));
        click(button);
    }
    void load(const QString &file)
    {
        dialogs.answer(path(file));
        click("StyledTextLaden");
    }

    TemporaryProgramFolder programFolder;
};

struct Save {
    const char *name;
    const char *button;
    const char *file;
};

void PrintTo(const Save &save, std::ostream *out)
{
    *out << save.name;
}

class EverySaveTest : public SavedTextTest, public ::testing::WithParamInterface<Save> {};

TEST_P(EverySaveTest, LeavesTheTextUnchangedUntilTheNextChange)
{
    const Save &save = GetParam();
    const QString file = QString::fromLatin1(save.file);
    typeKeys(QStringLiteral("Brief"));
    saveWith(save.button, file);
    EXPECT_FALSE(fileBytes(path(file)).isEmpty());
    EXPECT_EQ(window().windowTitle(), file);
    EXPECT_FALSE(window().isDirty());
    // Loading another text asks nothing.
    load(kOtherFile);
    EXPECT_TRUE(dialogs.questions().isEmpty()) << dialogs.questions().join(" / ").toStdString();
    EXPECT_EQ(doc().getText(), QStringLiteral("Ein anderer Text"));

    // The next change counts again; saved once more, closing asks nothing.
    typeKeys(QStringLiteral(" und mehr"));
    EXPECT_TRUE(window().isDirty());
    saveWith(save.button, file);
    EXPECT_FALSE(window().isDirty());
    click("Ausgang1");
    EXPECT_TRUE(dialogs.questions().isEmpty()) << dialogs.questions().join(" / ").toStdString();
    processDeferredDeletes();
    EXPECT_EQ(TestWindow::openWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RtfXmlAndPlainText, EverySaveTest,
                         ::testing::Values(Save{"Rtf", "export", "brief.rtf"}, Save{"Xml", "export", "brief.xml"},
                                           Save{"PlainText", "export1", "brief.txt"}),
                         [](const ::testing::TestParamInfo<Save> &info) { return std::string(info.param.name); });

// Two names that differ only in letter case are two files: the title follows the second.
TEST_F(SavedTextTest, TheTitleNamesTheFileInItsOwnLetterCase)
{
    writeFile(path(QStringLiteral("Brief.rtf")), "{\\rtf1 Brief}");
    writeFile(path(QStringLiteral("brief.rtf")), "{\\rtf1 brief}");
    load(QStringLiteral("Brief.rtf"));
    load(QStringLiteral("brief.rtf"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("brief.rtf"));

    saveWith("export", QStringLiteral("ABLAGE.rtf"));
    saveWith("export", QStringLiteral("Ablage.rtf"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Ablage.rtf"));
}

} // namespace saved_text
