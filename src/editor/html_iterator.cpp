/*
 * Gathers HTML pieces in `lines` while FTIterator walks the document and calls the overridden
 * hooks. documentHtml connects the two and joins the pieces after the walk, so the order of the
 * calls is the order of the output.
 */
#include "editor/html_iterator.h"

#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_style_run.h"

void HTMLIterator::PreParse()
{
    lines << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">")
          << QStringLiteral("<html>")
          << QStringLiteral("<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>");
}

void HTMLIterator::PostParse()
{
    lines << QStringLiteral("</html>");
}

void HTMLIterator::ParagraphStart(FTParagraph &paragraph)
{
    // Only the values 2 and 3 write an align attribute; any other leaves the paragraph to the
    // browser's default.
    switch (paragraph.getAlignment()) {
    case 2:
        lines << QStringLiteral("<p align=\"CENTER\">");
        break;
    case 3:
        lines << QStringLiteral("<p align=\"RIGHT\">");
        break;
    default:
        lines << QStringLiteral("<p>");
    }
}

void HTMLIterator::ParagraphEnd(FTParagraph &)
{
    lines << QStringLiteral("</p>");
}

void HTMLIterator::StyleRun(FTObject &item)
{
    // The cast gives null for an item that is not a text run, which is how other content is
    // dropped.
    const auto *run = dynamic_cast<const FTStyleRun *>(&item);
    if (!run)
        return;
    QString prefix;
    QString suffix;
    // Opening tags are appended and closing tags prepended so that they nest: bold and italic give
    // "<b><i>" before the text and "</i></b>" after it.
    const auto mark = [&](bool on, const char *tag) {
        if (!on)
            return;
        prefix += QStringLiteral("<%1>").arg(QLatin1String(tag));
        suffix.prepend(QStringLiteral("</%1>").arg(QLatin1String(tag)));
    };
    mark(run->bold, "b");
    mark(run->italic, "i");
    mark(run->underline, "u");
    // Only the text is escaped, before the tags are joined to it; escaping the whole would turn
    // the tags into visible text.
    lines << prefix + run->getText(false).toHtmlEscaped() + suffix;
}

QString documentHtml(RichTextControl &control)
{
    HTMLIterator html;
    FTIterator walk(&control, &html);
    walk.run(nullptr, nullptr);
    return html.getHTML();
}
