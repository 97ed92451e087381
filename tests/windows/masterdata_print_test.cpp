/*
 * Clicks the print buttons of the master-data window and checks where each printout ends up. The
 * tick in CheckPreviewL decides the path: a click raises `previews` and leaves its drawn texts in
 * previewTexts(), or it raises `printerDialogs`. Both counters run on through the whole test, so
 * the later checks compare `previews` with a value taken just before the click.
 */
#include "print_window_school.h"

#include "widgets/autolistbox.h"
#include "windows/masterdata/lefaklaku.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using MasterDataPrint = PrintWindowTest;

// The master-data window's print buttons draw their printouts through the print cycle: with
// "Vorschau" ticked into the preview, without it straight to the printer dialog.
TEST_F(MasterDataPrint, PrintButtonsPreviewOrPrintTheirLists)
{
    LeFaKlaKu *masterData = open(LeFaKlaKu::CoursesTab);
    masterData->CheckPreviewL()->setChecked(true);

    masterData->KursListe()->click();   // no course chosen: nothing happens
    EXPECT_EQ(previews, 0);
    PrintWindowTest::selectNumbers(*masterData->KurseList(), {11});
    masterData->KursListe()->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(previewTexts().filter(QStringLiteral("\"Neigungskurs: Mathematik 11\"")).size(), 1);

    struct Case {
        QPushButton *button;
        const char *expected;
    };
    for (const Case &c : {Case{masterData->Dru1321(), "Mathematik"}, Case{masterData->Dru131(), "Meier"},
                          Case{masterData->Dru12(), "Englisch"}, Case{masterData->Dru11(), "Mathematik"},
                          Case{masterData->Dru1(), "Deu"}}) {
        const int before = previews;
        c.button->click();
        EXPECT_EQ(previews, before + 1) << c.button->objectName().toStdString();
        EXPECT_FALSE(previewTexts().filter(QString::fromLatin1(c.expected)).isEmpty()) << c.button->objectName().toStdString();
    }

    masterData->CheckPreviewL()->setChecked(false);
    const int before = previews;
    masterData->Dru131()->click();
    EXPECT_EQ(previews, before);
    // Counted from the start of the test, so this also shows that the six previews before it
    // opened no printer dialog.
    EXPECT_EQ(printerDialogs, 1);
}

} // namespace
