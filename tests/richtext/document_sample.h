/*
 * Fills the fixture's document with a fixed sample and turns a document into plain text that can
 * be compared as one string. The two halves are independent: buildSample changes the fixture's own
 * document, while contentOf is static and reads whichever document it is given, such as one read
 * back from a conversion. Derived tests call buildSample first and may append paragraphs, so the
 * sample's paragraphs keep the indexes 0 to 2.
 */
#pragma once

#include "layout_fixture.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_utilities.h"

// Documents the RTF and XML conversions are tested with, and a compact text form of a
// document's content and formats for comparing them.
class DocumentSample : public LayoutFixture {
protected:
    // Three paragraphs: styled runs with a tab and a picture, an empty right-aligned one, an
    // indented centred paragraph with tab stops and a paragraph style; one style of each kind.
    void buildSample()
    {
        FTUtilities::nextID = 0;   // the same ids in every run, for the golden files
        document->clearParagraphs();
        auto heading = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Heading"));
        heading->setAlignment(2);
        heading->setBold(true);
        heading->setFontName(QStringLiteral("Liberation Serif"));
        heading->setFontSize(16);
        document->addParagraphStyle(heading);
        // No run of the sample takes this style; it is there so that the document's list of
        // character styles is not empty.
        auto quote = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Quote"));
        quote->setItalic(true);
        quote->setTextColor(QColor(0, 128, 0));
        document->addCharacterStyle(quote);

        // The '#' marks the place of the picture in the text.
        FTParagraph *first = paragraph(QStringLiteral("Gr\u00FC\u00DFe\tvon #"));
        // Braces and the backslash are syntax in RTF, the euro sign lies outside Latin-1, and the
        // last character takes two UTF-16 units, so this run exercises escaping and Unicode
        // output.
        auto bold = run(QStringLiteral("fett {x} \\ \u20AC \U0001F600"));
        bold->bold = true;
        bold->underline = true;
        bold->changeColor(QColor(200, 0, 0));
        first->addObjectFast(bold);
        auto small = run(QStringLiteral("klein"));
        small->changeStyle(5, true);
        small->italic = true;
        small->strikeThrough = true;
        small->changeBackgroundColor(QColor(255, 255, 0));
        first->addObjectFast(small);

        paragraph(QString(), 3);
        // Third paragraph despite the variable's name: index 2, after the empty one.
        FTParagraph *second = paragraph(QStringLiteral("Mitte"), 2);
        second->setParagraphStyle(heading->getId(), false);
        second->setAlignment(2);
        // The measures from here on are sums of powers of two, which binary floating point holds
        // exactly.
        second->setLeftMargin(0.5);
        second->setRightMargin(0.25);
        second->setFirstIndent(-0.25);
        second->setBeforeSpace(0.125);
        second->setAfterSpace(0.0625);
        second->setLineSpacing(1.5);
        second->addTabStop(1, 1.0);
        second->addTabStop(1, 2.5);

        for (int i = 0; i < document->getParagraphCount(); ++i)
            document->getParagraph(i)->updatePositions(true);
        document->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
    }

    // One line per paragraph: its format, then each item with its attributes.
    static QString contentOf(FTDocument &document)
    {
        QStringList lines;
        for (int i = 0; i < document.getParagraphCount(); ++i) {
            FTParagraph &p = *document.getParagraph(i);
            QString line = QStringLiteral("a%1 lm%2 rm%3 fi%4 sb%5 sa%6 ls%7 tabs[")
                               .arg(p.getAlignment())
                               .arg(p.getLeftMargin())
                               .arg(p.getRightMargin())
                               .arg(p.getFirstIndent())
                               .arg(p.getBeforeParagraphSpace())
                               .arg(p.getAfterParagraphSpace())
                               .arg(p.getLineSpacing());
            for (const auto &stop : p.getTabStops()) {
                // Default stops can join a paragraph when the document is composed; skipping them
                // keeps the text the same before and after.
                if (!stop->isDefault)
                    line += QStringLiteral(" %1").arg(stop->getTabStop());
            }
            line += QStringLiteral(" ] |");
            for (int k = 0; k < p.getItemCount(); ++k) {
                const FTObject *item = p.getItem(k);
                if (const auto *r = dynamic_cast<const FTStyleRun *>(item)) {
                    // An empty run shows nothing beside other items, but one that is alone is
                    // kept, since it carries the font of an empty paragraph.
                    if (r->getLength() == 0 && p.getItemCount() > 1)
                        continue;
                    // Attributes that are off leave no trace, so a bold underlined run has " b u"
                    // after its size. The text is appended after the last arg(), so a "%1" in it
                    // is not taken for a place marker.
                    line += QStringLiteral(" [%1 %2%3%4%5%6%7 c%8] ")
                                .arg(r->font())
                                .arg(r->fontSize())
                                .arg(r->bold ? QStringLiteral(" b") : QString())
                                .arg(r->italic ? QStringLiteral(" i") : QString())
                                .arg(r->underline ? QStringLiteral(" u") : QString())
                                .arg(r->strikeThrough ? QStringLiteral(" s") : QString())
                                .arg(r->scriptLevel ? QStringLiteral(" sl%1").arg(r->scriptLevel) : QString())
                                .arg(FTUtilities::colorToString(r->textColor))
                        + r->getText(false);
                } else if (dynamic_cast<const FTPicture *>(item)) {
                    // Only the picture's presence and place are recorded, not its size or data.
                    line += QStringLiteral(" [picture]");
                } else {
                    line += QStringLiteral(" [") + item->getText(false) + u']';
                }
            }
            lines << line;
        }
        // The last line ends with a newline too, so a document without paragraphs gives a single
        // newline.
        return lines.join(u'\n') + u'\n';
    }
};
