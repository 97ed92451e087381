/*
 * Checks the HTML made from a whole document by building paragraphs directly in the model,
 * composing them and comparing the complete string. Any change to the head, the tag order, the
 * escaping or the line breaks therefore fails the test.
 */
#include "editor/html_iterator.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/rich_text_control.h"

#include <gtest/gtest.h>

namespace {

const QString head = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html>"
    "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>");

class HtmlExportTest : public ::testing::Test {
protected:
    HtmlExportTest()
    {
        control.setDoc(&doc);
        doc.deleteAll();
    }
    RichTextControl control;
    FTDocument doc{&control, QColor(255, 255, 255)};
};

TEST_F(HtmlExportTest, ParagraphsAlignmentAndStylesInOneLine)
{
    FTParagraph *first = doc.getParagraph(0);
    first->addText(QStringLiteral("Hallo "), -1);
    // The markup characters and the quotes must come out as entities, while "ö" stays as it is
    // because the head declares UTF-8.
    auto bold = std::make_shared<FTStyleRun>(&control, QStringLiteral("Welt & <Schule> \"ö\""), true, -1);
    bold->bold = true;
    bold->italic = true;
    bold->underline = true;
    first->addObject(bold);
    FTParagraph *second = doc.addNewParagraph(nullptr);
    // Alignment 2 is written as CENTER and 3 as RIGHT; the first paragraph, left unset, gets no
    // attribute. Empty paragraphs are still written.
    second->setAlignment(2);
    FTParagraph *third = doc.addNewParagraph(nullptr);
    third->setAlignment(3);
    doc.compose();
    EXPECT_EQ(documentHtml(control),
              head + QStringLiteral("<p>Hallo <b><i><u>Welt &amp; &lt;Schule&gt; &quot;ö&quot;</u></i></b></p>"
                                    "<p align=\"CENTER\"></p><p align=\"RIGHT\"></p></html>"));
}

} // namespace
