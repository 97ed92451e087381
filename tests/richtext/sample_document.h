/*
 * Builds a fixed rich-text document from generated runs, tabs and one drawn picture, so nothing is
 * loaded from disk and equal arguments ask for equal content. fill() drives it: for each section
 * it adds paragraphs through addParagraph() and puts into them, in reading order, runs made by
 * styledRun(). Each run, tab and picture gets the control handed to fill(). Nothing already in the
 * document is removed, so a second call adds further sections.
 */
#pragma once

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>

// A sample document for drawing tests, screenshots and benchmarks: headings, body text in
// several sizes and styles, tab-separated columns, a picture and paragraphs in every
// alignment, repeated `sections` times.
namespace sample {

inline const QString kBody = QStringLiteral(
    "Die Neigungskurse des Jahrgangs beginnen in der zweiten Schulwoche. Jede Schülerin und jeder "
    "Schüler wählt einen Kurs; die Listen hängen im Foyer aus und werden nach den Herbstferien "
    "noch einmal geprüft. Änderungen meldet bitte das Sekretariat.");

inline std::shared_ptr<FTStyleRun> styledRun(RichTextControl &control, const QString &text, int size,
                                             bool bold = false, bool italic = false,
                                             const QColor &color = Qt::black)
{
    // The style numbers 1 and 2 switch bold and italic. Both are set on every run, also when
    // false, so a run's look depends on the arguments alone.
    auto run = std::make_shared<FTStyleRun>(&control, text, true, -1);
    run->setFont(QStringLiteral("Arial"));
    run->setFontSize(size);
    run->changeStyle(1, bold);
    run->changeStyle(2, italic);
    run->changeColor(color);
    return run;
}

inline QImage samplePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A QImage made from a size starts with undefined pixels, so it is filled before the ellipse
    // is drawn. At 120 by 80 the ellipse begins at (30, 20) and measures 60 by 40.
    image.fill(QColor(70, 130, 180));
    QPainter painter(&image);
    painter.setBrush(QColor(250, 200, 60));
    painter.drawEllipse(width / 4, height / 4, width / 2, height / 2);
    return image;
}

inline FTParagraph *addParagraph(FTDocument &document, int alignment)
{
    FTParagraph *p = document.addNewParagraph(nullptr);
    // Cleared first, so that the paragraph holds just what the caller adds through the returned
    // pointer.
    p->clearItems(-1);
    p->setAlignment(alignment);
    return p;
}

inline void fill(FTDocument &document, RichTextControl &control, int sections)
{
    // Each pass adds eight paragraphs: heading, body, three table rows, centred, right and small.
    // Three sections therefore make 24.
    for (int s = 0; s < sections; ++s) {
        FTParagraph *heading = addParagraph(document, 1);
        heading->addObject(styledRun(control, QStringLiteral("Abschnitt %1: Kurswahl").arg(s + 1), 16, true));
        heading->setBeforeSpace(0.2);

        FTParagraph *body = addParagraph(document, 1);
        // The cut at 90 falls inside the word "jeder": this run ends in "jed" and the italic one
        // starts with "er", with the bold insertion between them.
        body->addObject(styledRun(control, kBody.left(90), 11));
        body->addObject(styledRun(control, QStringLiteral(" hervorgehoben "), 11, true, false, QColor(160, 0, 0)));
        body->addObject(styledRun(control, kBody.mid(90), 11, false, true));
        body->setFirstIndent(0.3);

        for (const QString &row : {QStringLiteral("Kurs\tLehrer\tRaum\tTag"),
                                   QStringLiteral("Theater\tMüller\tA 104\tMontag"),
                                   QStringLiteral("Robotik\tSchulz\tInformatik 2\tDonnerstag")}) {
            FTParagraph *table = addParagraph(document, 1);
            table->addTabStop(1, 1.5);
            table->addTabStop(1, 3.0);
            table->addTabStop(1, 4.5);
            const QStringList cells = row.split(QLatin1Char('\t'));
            for (int c = 0; c < cells.size(); ++c) {
                // Tabs go between cells only, so four cells take three tabs, one for each tab stop
                // set above.
                if (c > 0)
                    table->addObject(std::make_shared<FTTab>(&control, true));
                // Only the header row starts with "Kurs", so it alone is bold.
                table->addObject(styledRun(control, cells[c], 10, row.startsWith(QStringLiteral("Kurs"))));
            }
            table->setAfterSpace(0);
        }

        FTParagraph *centred = addParagraph(document, 2);
        centred->addObject(styledRun(control, QStringLiteral("Bild: "), 12));
        centred->addObject(std::make_shared<FTPicture>(&control, samplePicture(120, 80), true, false));
        centred->addObject(styledRun(control, QStringLiteral(" Lageplan"), 12));

        FTParagraph *right = addParagraph(document, 3);
        right->addObject(styledRun(control, QStringLiteral("Rechtsbündig: ") + kBody.left(120), 9));

        FTParagraph *small = addParagraph(document, 1);
        small->addObject(styledRun(control, kBody, 8));
        // Three sizes, 8, 20 and 12, share this paragraph, so its lines can differ in height.
        small->addObject(styledRun(control, QStringLiteral(" Groß "), 20, true));
        small->addObject(styledRun(control, kBody, 12));
    }
}

} // namespace sample
