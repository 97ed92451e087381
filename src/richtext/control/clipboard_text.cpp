#include "richtext/control/clipboard_text.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"

namespace clipboard_text {

QString rangeText(const FTDocument &document, const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    QStringList lines;
    for (int i = start.paragraph; i <= end.paragraph; ++i) {
        const FTParagraph *p = document.getParagraph(i);
        if (!p)
            break;
        const int first = i == start.paragraph ? start.offset : 0;
        const int last = i == end.paragraph ? end.offset : const_cast<FTParagraph *>(p)->getLength();
        lines << p->getText(first, last);
    }
    return lines.join(QLatin1Char('\n'));
}

QString toModelText(const QString &text)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    result.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    result.replace(QChar(0x2029), QLatin1Char('\r'));
    return result;
}

} // namespace clipboard_text
