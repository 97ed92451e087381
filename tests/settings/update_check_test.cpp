/*
 * Runs the update check against a small HTTP server inside the test. `CheckVersion` fetches an
 * index text, picks out its tagged values and reports by dialog; `CheckVersion1` fetches the
 * change log and hands it to a viewer. The host setting, the start flag, the viewer and the step
 * after the check are shared by all checks, so the fixture sets the host for each test and clears
 * the two callbacks afterwards.
 */
#include "support/http_test_server.h"
#include "settings_fixture.h"

#include "core/globals.h"
#include "settings/preferences.h"
#include "settings/update_check.h"


namespace g = globalsModule;

namespace {

const QString kIndexPath = QStringLiteral("/autoupdate/index.txt");
const QString kChangeLogPath = QStringLiteral("/updates/AenderungenVelorin.rtf");
const QString kCurrent = QStringLiteral("Sie benutzen die aktuelle Version.");
const QString kNoInformation = QStringLiteral("Keine Information vorhanden.");
const QString kNoInternet = QStringLiteral("Kein Zugriff auf das Internet");

// Builds the answer the check expects. It holds two addresses under different tags, so a test can
// tell which one was picked.
QByteArray index(const QString &version, const QString &description = QStringLiteral("Neu"))
{
    return (QStringLiteral("<name58>Velorin</name58>\n<version58>") + version + QStringLiteral("</version58>\n")
            + QStringLiteral("<description58>") + description + QStringLiteral("</description58>\n")
            + QStringLiteral("<url58>http://anders.example/win</url58><url59>http://anders.example/mac</url59>\n"))
        .toUtf8();
}

} // namespace

TEST(ParseKey, FindsTheTextBetweenTheTags)
{
    struct Case {
        const char *text;
        const char *value;
    };
    // Tags match in any letter case, and the text between them is returned untrimmed, line breaks
    // included. If either tag is missing the result is empty.
    const Case cases[] = {
        {"<version58>19.07.2017</version58>", "19.07.2017"},
        {"x <VERSION58> 1.1.2016 </Version58> y", " 1.1.2016 "},
        {"<version58>zwei\nZeilen</version58>", "zwei\nZeilen"},
        {"<version58>ohne Ende", ""},
        {"ohne Anfang</version58>", ""},
        {"<version5>falsch</version5>", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cAutoUpdate::ParseKey(QStringLiteral("version58"), QString::fromUtf8(c.text)), QString::fromUtf8(c.value));
    }
}

class UpdateCheckTest : public SettingsTest {
protected:
    // The server member already exists when this body runs, so its port is known.
    UpdateCheckTest() { DateiverwaltungUa::setUpdateHost(server.hostAndPort()); }
    ~UpdateCheckTest() override
    {
        // Both callbacks are static and would outlive the test, along with the references to local
        // variables they hold.
        cAutoUpdate::setChangeLogViewer({});
        cAutoUpdate::setAfterCheck({});
    }

    HttpTestServer server;
};

TEST_F(UpdateCheckTest, SameVersionIsSilentOnlyOnceAfterTheStart)
{
    server.setBody(kIndexPath, index(QStringLiteral("19.07.2017")));
    // While this flag is set, a result of "same version" stays silent. The check clears it, so the
    // second check speaks.
    g::start = true;

    cAutoUpdate first;
    first.CheckVersion();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(g::start);
    // Dates are turned round for comparison: 19.07.2017 becomes 20170719.
    EXPECT_EQ(first.Programmversion, "20170719");
    EXPECT_EQ(first.Update1version, "20170719");

    cAutoUpdate().CheckVersion();
    EXPECT_EQ(dialogs.messages(), QStringList{kCurrent});
    EXPECT_EQ(server.requestedPaths(), (QStringList{kIndexPath, kIndexPath}));
}

TEST_F(UpdateCheckTest, AnyOtherVersionDateShowsTheNewVersionDialog)
{
    // This date is older than the program's own. The dialog appears all the same, because any
    // difference counts as a new version.
    server.setBody(kIndexPath, index(QStringLiteral("01.01.2016"), QStringLiteral("Zeile eins\nZeile zwei")));
    // The answer has to be laid ready before the check opens its question.
    dialogs.answer(QStringLiteral("Ok"));

    cAutoUpdate check;
    check.CheckVersion();
    EXPECT_EQ(dialogs.questions(),
              QStringList{"Velorin\nNeue Version vom 01.01.2016:\n\nZeile eins\nZeile zwei"});
    EXPECT_EQ(check.UpdateName, "Velorin");
    EXPECT_EQ(check.UpdateURL, "http://anders.example/mac");
    EXPECT_EQ(check.Update1version, "20160101");
    EXPECT_EQ(server.requestedPaths(), QStringList{kIndexPath});   // nothing else is fetched
}

TEST_F(UpdateCheckTest, AnAnswerWithoutAVersionDateGivesNoInformation)
{
    struct Case {
        const char *name;
        QByteArray body;   // empty: the server does not know the path
    };
    // A valid index padded with blanks to more than 1 MB, so that only its size can be the reason
    // for refusing it.
    QByteArray tooLarge = index(QStringLiteral("01.01.2016"));
    tooLarge.append(QByteArray(1024 * 1024, ' '));
    const std::vector<Case> cases{
        {"no index file", QByteArray()},
        {"no version", "<name58>Velorin</name58>"},
        {"version no date", index(QStringLiteral("bald"))},
        {"answer over 1 MB is refused", tooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A server for each case, so its list of requested paths holds only this round.
        HttpTestServer caseServer;
        if (!c.body.isEmpty())
            caseServer.setBody(kIndexPath, c.body);
        DateiverwaltungUa::setUpdateHost(caseServer.hostAndPort());
        const qsizetype shown = dialogs.messages().size();
        cAutoUpdate().CheckVersion();
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.messages().last(), kNoInformation);
        EXPECT_EQ(caseServer.requestedPaths(), QStringList{kIndexPath});
    }
    EXPECT_TRUE(dialogs.questions().isEmpty());
}

TEST_F(UpdateCheckTest, WithoutAnUpdateHostNothingIsAsked)
{
    DateiverwaltungUa::setUpdateHost(QString());
    bool viewed = false;
    cAutoUpdate::setChangeLogViewer([&](const QByteArray &) { viewed = true; });

    cAutoUpdate().CheckVersion();
    cAutoUpdate().CheckVersion1(nullptr);
    EXPECT_EQ(dialogs.messages(), (QStringList{kNoInternet, kNoInternet}));
    EXPECT_TRUE(server.requestedPaths().isEmpty());
    EXPECT_FALSE(viewed);
}

TEST_F(UpdateCheckTest, TheHostSettingMayBeABaseAddress)
{
    server.setBody(kIndexPath, index(QStringLiteral("19.07.2017")));
    // Blanks, the scheme and the closing slash are all tolerated; the check still reaches the same
    // index path.
    DateiverwaltungUa::setUpdateHost(QStringLiteral(" http://") + server.hostAndPort() + QStringLiteral("/ "));
    cAutoUpdate().CheckVersion();
    EXPECT_EQ(dialogs.messages(), QStringList{kCurrent});
}

TEST_F(UpdateCheckTest, EveryOutcomeRunsTheStepAfterTheCheck)
{
    // Counts the calls, one for each way a check can end, including the silent one.
    int steps = 0;
    cAutoUpdate::setAfterCheck([&steps] { ++steps; });
    server.setBody(kIndexPath, index(QStringLiteral("19.07.2017")));
    g::start = true;
    cAutoUpdate().CheckVersion();   // the silent first result
    EXPECT_EQ(steps, 1);
    cAutoUpdate().CheckVersion();   // "Sie benutzen die aktuelle Version."
    EXPECT_EQ(steps, 2);
    server.setBody(kIndexPath, QByteArray("keine Version"));
    cAutoUpdate().CheckVersion();   // "Keine Information vorhanden."
    EXPECT_EQ(steps, 3);
    DateiverwaltungUa::setUpdateHost(QString());
    cAutoUpdate().CheckVersion();   // "Kein Zugriff auf das Internet"
    EXPECT_EQ(steps, 4);
    // The callback refers to the local counter, so it is removed while the counter still exists.
    cAutoUpdate::setAfterCheck({});
}

TEST_F(UpdateCheckTest, TheChangeLogGoesToTheViewer)
{
    // The viewer must get the bytes as sent, with the escape for the umlaut not resolved.
    const QByteArray rtf = "{\\rtf1\\ansi Neu: \\'e4nderungen}";
    server.setBody(kChangeLogPath, rtf);
    QList<QByteArray> shown;
    cAutoUpdate::setChangeLogViewer([&](const QByteArray &document) { shown << document; });

    cAutoUpdate().CheckVersion1(nullptr);
    EXPECT_EQ(shown, QList<QByteArray>{rtf});

    // Nothing arrives: the user is told and the viewer keeps what it shows.
    server.setBody(kChangeLogPath, QByteArray());
    cAutoUpdate().CheckVersion1(nullptr);
    // The count stays at one: an empty answer does not reach the viewer.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(dialogs.messages(), QStringList{kNoInternet});
}

TEST_F(UpdateCheckTest, WithoutAViewerTheChangeLogIsNotFetched)
{
    // The document is available, so the empty request list shows that the check did not even ask
    // for it.
    server.setBody(kChangeLogPath, "{\\rtf1}");
    EXPECT_FALSE(cAutoUpdate::canShowChangeLog());
    cAutoUpdate().CheckVersion1(nullptr);
    EXPECT_TRUE(server.requestedPaths().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(UpdateCheckTest, StartUpCheckWithoutAServerSaysNoInformation)
{
    {
        HttpTestServer gone;   // nobody listens on its port once it is gone
        // The address is read while the server lives; after the block it is well formed but
        // unanswered.
        DateiverwaltungUa::setUpdateHost(gone.hostAndPort());
    }
    DateiverwaltungUa::SucheUpdate();
    // A host that does not answer gives this message; only a missing host setting is reported as
    // no internet access.
    EXPECT_EQ(dialogs.messages(), QStringList{kNoInformation});
}
