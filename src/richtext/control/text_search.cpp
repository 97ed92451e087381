#include "richtext/control/text_search.h"

namespace text_search {

Match findFirst(const std::function<QString(int)> &paragraphText, const QString &findText, Position from,
                Position to)
{
    Match match;
    const bool forward = from.paragraph < to.paragraph
                         || (from.paragraph == to.paragraph && from.offset < to.offset);
    if (findText.isEmpty() || !forward)
        return match;
    for (int i = from.paragraph; i <= to.paragraph; ++i) {
        const QString text = paragraphText(i);
        const int begin = i == from.paragraph ? from.offset : 0;
        const int at = int(text.indexOf(findText, begin, Qt::CaseInsensitive));
        if (at < 0)
            continue;
        if (i == to.paragraph && at + findText.size() > to.offset)
            break;
        match.found = true;
        match.start = {i, at};
        match.end = {i, at + int(findText.size())};
        return match;
    }
    return match;
}

} // namespace text_search
