#include "manual_pdf.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

namespace manual {

namespace {

constexpr int Resolution = 300;   // dots per inch of the PDF's drawing

// Chapters (level-1 headings) after the first start on a new page.
void breakBeforeChapters(QTextDocument &document)
{
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        if (!first) {
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
        }
        first = false;
    }
}

// Every picture at its own size, but never wider than the text column.
void fitPictures(QTextDocument &document, qreal columnWidth)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage picture =
                document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            if (picture.isNull() || picture.width() <= 0)
                continue;
            const qreal width = std::min<qreal>(picture.width(), columnWidth);
            format.setWidth(width);
            format.setHeight(width * picture.height() / picture.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

} // namespace

bool writeManualPdf(const QString &markdownFile, const QString &pictureFolder, const QString &pdfFile)
{
    QFile source(markdownFile);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    document.setBaseUrl(QUrl::fromLocalFile(pictureFolder + QLatin1Char('/')));
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    breakBeforeChapters(document);

    QPdfWriter writer(pdfFile);
    writer.setTitle(QStringLiteral("Velorin – Bedienungsanleitung"));
    writer.setCreator(QStringLiteral("Velorin"));
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                     QPageLayout::Millimeter));
    // print() lays the text out at the writer's resolution inside margins of its own of 2 cm,
    // and draws a picture's width, given in pixels of the screen (96 per inch), scaled to it.
    const qreal ownMargins = 2 * 2 / 2.54 * Resolution;
    const qreal columnWidth = (writer.width() - ownMargins) * 96.0 / Resolution;
    fitPictures(document, columnWidth * 0.98);
    document.print(&writer);
    return QFile::exists(pdfFile);
}

} // namespace manual
