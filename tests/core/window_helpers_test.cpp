/*
 * Checks that messages go to an installed presenter or otherwise to a message box, and that the
 * measured text height grows with line breaks and with wrapping.
 */
#include "core/window_helpers.h"

#include "support/scripted_dialogs.h"

#include <QFont>

namespace {

class WindowHelpers : public ScriptedDialogsTest {
protected:
    void TearDown() override
    {
        // The presenter is global and the test's lambda refers to a local list, so it must be
        // removed before another test shows a message.
        globalsModule::setMessagePresenter({});
        ScriptedDialogsTest::TearDown();
    }
};

TEST_F(WindowHelpers, MessageGoesToTheInstalledWindowElseToAMessageBox)
{
    globalsModule::ShowMessage(QStringLiteral("ohne Fenster"));
    EXPECT_EQ(dialogs.messages(), QStringList({"ohne Fenster"}));

    QStringList shown;
    globalsModule::setMessagePresenter([&shown](const QString &text) { shown << text; });
    globalsModule::ShowMessage(QStringLiteral("im Fenster"));
    EXPECT_EQ(shown, QStringList({"im Fenster"}));
    // Still one: the second message did not also open a box.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(WindowHelpers, LongAndMultiLineTextsMeasureTaller)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(14);
    const int oneLine = globalsModule::messageTextHeight(font, QStringLiteral("Kurz."));
    const int threeLines = globalsModule::messageTextHeight(font, QStringLiteral("eins\nzwei\ndrei"));
    // Contains no line break, so only wrapping can make it taller.
    const int wrapped = globalsModule::messageTextHeight(font, QStringLiteral("Wort ").repeated(200));
    EXPECT_GT(oneLine, 0);
    EXPECT_GE(threeLines, 3 * oneLine - 3);
    EXPECT_GT(wrapped, threeLines);
}

} // namespace
