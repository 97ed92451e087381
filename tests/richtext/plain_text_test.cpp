// The document's plain text made in one walk with the answer whether it holds all of the
// document: the text is the one getText() gives, whatever the answer.

#include "layout_fixture.h"

#include <functional>
#include <ostream>

namespace plain_text {

struct Change {
    const char *name;
    std::function<void(FTDocument &, LayoutFixture &)> make;
    bool holdsAll;
};

void PrintTo(const Change &change, std::ostream *out)
{
    *out << change.name;
}

class PlainTextTest : public LayoutFixture, public ::testing::WithParamInterface<Change> {
public:
    using LayoutFixture::picture;
};

TEST_P(PlainTextTest, IsTheTextWithWhetherItHoldsAllOfTheDocument)
{
    // Read as lines: an empty line, a tab, a last line without its end.
    document->setText(QStringLiteral("Erste Zeile\r\rmit\tTab\rletzte"));
    GetParam().make(*document, *this);

    QStringList paragraphs;
    for (int i = 0; i < document->getParagraphCount(); ++i)
        paragraphs << document->getParagraph(i)->getText(false);
    const FTDocument::PlainText plain = document->getPlainText();
    EXPECT_EQ(plain.text, paragraphs.join(u'\r'));
    EXPECT_EQ(plain.text, document->getText());
    EXPECT_EQ(plain.holdsAll, GetParam().holdsAll);
}

INSTANTIATE_TEST_SUITE_P(
    AsReadAndChanged, PlainTextTest,
    ::testing::Values(
        Change{"AsRead", [](FTDocument &, LayoutFixture &) {}, true},
        Change{"OneEmptyParagraph", [](FTDocument &d, LayoutFixture &) { d.setText(QString()); }, true},
        Change{"TheLastParagraphCentred", [](FTDocument &d, LayoutFixture &) { d.getParagraph(3)->setAlignment(2); }, false},
        Change{"ATabStopOfItsOwn", [](FTDocument &d, LayoutFixture &) { d.getParagraph(2)->addTabStop(1, 2.0); }, false},
        Change{"ABoldRun", [](FTDocument &d, LayoutFixture &) { asStyleRun(*d.getParagraph(3)->getItem(0))->bold = true; }, false},
        Change{"APictureAtTheEnd",
               [](FTDocument &d, LayoutFixture &f) {
                   d.getParagraph(3)->addObjectFast(static_cast<PlainTextTest &>(f).picture());
               },
               false}),
    [](const ::testing::TestParamInfo<Change> &info) { return std::string(info.param.name); });

} // namespace plain_text
