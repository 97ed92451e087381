/*
 * Checks small helpers of the editor without opening its window: the splitting of file names, the
 * question with one confirming action, and the registry of file types with its dialog filters. The
 * name test runs through a table, while the dialog test lines up each answer before the call that
 * asks for it. The registry is reached through static functions, so its test runs the initialisers
 * itself before any lookup.
 */
#include "support/scripted_dialogs.h"

#include "editor/editor_file_types.h"
#include "editor/gu_dialogs.h"
#include "editor/gu_string.h"

#include <gtest/gtest.h>

TEST(GUString, SplitsAtTheLastDot)
{
    struct Case {
        const char *name;
        const char *prefix;
        const char *suffix;
    };
    // "Kurs.liste.rtf" keeps its first dot in the prefix. Without a dot the whole name is the
    // prefix; a dot at the start or end leaves that side empty.
    const Case cases[] = {
        {"Fachkürzel.txt", "Fachkürzel", "txt"},
        {"Kurs.liste.rtf", "Kurs.liste", "rtf"},
        {"Notizen", "Notizen", ""},
        {".txt", "", "txt"},
        {"Liste.", "Liste", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(GUString::getPrefix(name), QString::fromUtf8(c.prefix)) << c.name;
        EXPECT_EQ(GUString::getSuffix(name), QString::fromUtf8(c.suffix)) << c.name;
    }
}

class GUDialogsTest : public ScriptedDialogsTest {};

TEST_F(GUDialogsTest, ChoiceIsTrueOnlyForTheCallersAction)
{
    dialogs.answer(QStringLiteral("Abbruch"));
    EXPECT_FALSE(GUDialogs::showChoice(QStringLiteral("Das Dokument wurde verändert."),
                                       QStringLiteral("Soll das Fenster wirklich geschlossen werden?"),
                                       QStringLiteral("Schließen")));
    // This answer equals the third argument, the caller's action, so the result is true; "Abbruch"
    // above gave false.
    dialogs.answer(QStringLiteral("Schließen"));
    EXPECT_TRUE(GUDialogs::showChoice(QStringLiteral("Das Dokument wurde verändert."),
                                      QStringLiteral("Soll das Fenster wirklich geschlossen werden?"),
                                      QStringLiteral("Schließen")));
}

TEST(EditorFileTypes, AreRegisteredOnceAndFilterTheOpenDialog)
{
    RTFParserFileTypes::_Initialize();
    DemoFiletypes::_Initialize();
    // The repeated call must not register the types again, which the count of HTML entries below
    // shows.
    DemoFiletypes::_Initialize();
    EXPECT_EQ(DemoFiletypes::RUZ_RTF().name, QStringLiteral("RUZ RTF"));
    EXPECT_EQ(DemoFiletypes::RUZ_RTF().extensions, QStringList{QStringLiteral(".rtf")});
    EXPECT_EQ(FileTypes::byName(QStringLiteral("RUZ XML")).macType, QStringLiteral("FTCx"));
    EXPECT_EQ(FileTypes::byName(QStringLiteral("application/rtf")).macCreator, QStringLiteral("MSWD"));
    int html = 0;
    for (const auto &type : FileTypes::all())
        html += type.name == QLatin1String("HTML");
    EXPECT_EQ(html, 1);
    EXPECT_EQ(FileTypes::combinedFilter(DemoFiletypes::openFilterNames()),
              QStringLiteral("RUZ RTF;RUZ TEXT;RUZ XML (*.rtf *.txt *.xml)"));
    EXPECT_EQ(FileTypes::filter(QStringLiteral("HTML")), QStringLiteral("HTML (*.html)"));
}
