#pragma once

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab.h"
#include "richtext/model/ft_tab_stop.h"
#include "richtext/model/rich_text_control.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// A document shown in normal view: one long page; emptied to one paragraph.
struct NormalViewDocument {
    struct Control : RichTextControl {
        bool isPageViewMode() const override { return false; }
    };
    Control control;
    FTDocument doc{&control, QColor(255, 255, 255)};

    NormalViewDocument()
    {
        control.setDoc(&doc);
        doc.deleteAll();
    }
    void addParagraphs(int count, const QString &text)
    {
        for (int i = 0; i < count; ++i)
            doc.addNewParagraph(nullptr)->addText(text.arg(i), -1);
        doc.compose();
    }
};

// A headless control with its document, and paragraphs written as short texts:
// "\t" becomes a tab item and "#" a picture item (20 x 20 points unless given).
// Text is set in Courier New 10 (Liberation Mono), every character 6 points wide, so
// widths in the tests are character counts times 6.
class LayoutFixture : public ::testing::Test {
protected:
    LayoutFixture()
    {
        control.setDefaultFont(QStringLiteral("Courier New"));
        control.setDefaultFontSize(10);
        document = std::make_unique<FTDocument>(&control, QColor(255, 255, 255));
        control.setDoc(document.get());
        document->addDefaultTabStops(1, 0.5);
    }

    // Sets the text width (inches) by the page width; side margins 0.
    void setTextWidth(double points)
    {
        document->setPageSize(points / 72.0, document->getPageHeight());
        document->setMargins(0, 0, document->getTopMargin(), document->getBottomMargin());
    }

    std::shared_ptr<FTStyleRun> run(const QString &text)
    {
        auto r = std::make_shared<FTStyleRun>(&control, text, true, -1);
        r->setFont(QStringLiteral("Courier New"));
        r->setFontSize(10);
        return r;
    }

    std::shared_ptr<FTPicture> picture(int width = 20, int height = 20)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return std::make_shared<FTPicture>(&control, image, true, false);
    }

    // A paragraph appended to the document, holding the text: runs, "\t" tabs, "#" pictures.
    FTParagraph *paragraph(const QString &text, int alignment = 1)
    {
        FTParagraph *p = document->addNewParagraph(nullptr);
        p->clearItems(-1);
        QString pending;
        const auto flush = [&] {
            if (!pending.isEmpty())
                p->addObjectFast(run(pending));
            pending.clear();
        };
        for (const QChar c : text) {
            if (c == QLatin1Char('\t')) {
                flush();
                p->addObjectFast(std::make_shared<FTTab>(&control, true));
            } else if (c == QLatin1Char('#')) {
                flush();
                p->addObjectFast(picture());
            } else {
                pending += c;
            }
        }
        flush();
        if (p->getItemCount() == 0)
            p->addObjectFast(run(QString()));
        p->setAlignment(alignment);
        p->setAfterSpace(0);
        return p;
    }

public:
    // The texts of the composed lines, tabs as "\t", pictures as "#".
    static QStringList lineTexts(const FTParagraph &p)
    {
        QStringList texts;
        for (int i = 0; i < p.getLineCount(); ++i) {
            QString text;
            for (const auto &item : p.getLine(i)->items()) {
                if (dynamic_cast<const FTPicture *>(item.get()))
                    text += QLatin1Char('#');
                else
                    text += item->getText(false);
            }
            texts << text;
        }
        return texts;
    }

protected:
    RichTextControl control;
    std::unique_ptr<FTDocument> document;
};
