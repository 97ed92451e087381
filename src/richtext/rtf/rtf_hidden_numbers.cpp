/*
 * Finds the words of an RTF fragment that carry a font or colour table number, and either reports
 * those numbers or swaps them for others. Both public functions rest on one forward scan, which
 * hands on the table, the number and the byte range of its digits. Reporting drops that range;
 * renumbering splices new digits into it and copies all other bytes unchanged.
 */
#include "richtext/rtf/rtf_hidden_numbers.h"

#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_tokens.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace RTFHiddenNumbers {

namespace {

// The whole word must match, backslash included and case kept, so "\fs" is not taken for "\f".
std::optional<Table> tableOf(QByteArrayView word)
{
    static const char *const fontWords[] = {"\\f", "\\af", "\\pnf"};
    static const char *const colorWords[] = {"\\cf",    "\\cb",  "\\chcbpat", "\\chcfpat",
                                             "\\highlight", "\\cbpat", "\\cfpat", "\\ulc"};
    const auto is = [&](const char *name) { return word == QByteArrayView(name); };
    if (std::any_of(std::begin(fontWords), std::end(fontWords), is))
        return Table::Font;
    if (std::any_of(std::begin(colorWords), std::end(colorWords), is))
        return Table::Color;
    return std::nullopt;
}

// Each font or colour word of the text: the table it names, its number, and where its number
// stands (the bytes between the word and its delimiting blank).
template <typename Use>
void forEachNumberedWord(const QByteArray &text, Use use)
{
    const char *data = text.constData();
    const qsizetype size = text.size();
    qsizetype from = 0;
    qsizetype start = 0;
    qsizetype end = 0;
    while (RTFTokens::findToken(data, size, from, start, end)) {
        from = end;
        QByteArrayView word;
        QByteArrayView param;
        RTFReader::splitToken(QByteArrayView(data + start, end - start), word, param);
        // The raw data of "\bin" is no token.
        if (word == QByteArrayView("\\bin")) {
            // A negative count skips nothing, and one past the end stops the scan there.
            from = qMin(size, end + qMax(0, RTFReader::integerValue(param)));
            continue;
        }
        if (const std::optional<Table> table = tableOf(word)) {
            const qsizetype numberStart = start + word.size();
            // The delimiting blank stays outside the range, so it still ends the word after a
            // replacement.
            const qsizetype numberEnd = param.endsWith(' ') ? end - 1 : end;
            use(*table, RTFReader::integerValue(param), numberStart, numberEnd);
        }
    }
}

} // namespace

void forEachNumber(const QByteArray &inside, const std::function<void(Table, int)> &use)
{
    forEachNumberedWord(inside, [&](Table table, int number, qsizetype, qsizetype) { use(table, number); });
}

QByteArray renumbered(const QByteArray &inside, const std::function<QByteArray(Table, int)> &number)
{
    QByteArray result;
    qsizetype copied = 0;
    forEachNumberedWord(inside, [&](Table table, int old, qsizetype numberStart, qsizetype numberEnd) {
        const QByteArray digits = number(table, old);
        // Leaving `copied` alone lets the next append carry the old number along.
        if (digits.isEmpty())
            return;
        // With "\cf2 a" and the answer "17", bytes 0 to 2 go out, then "17"; copying resumes at 4,
        // giving "\cf17 a".
        result.append(inside.constData() + copied, numberStart - copied);
        result += digits;
        copied = numberEnd;
    });
    // A replaced number ends behind its word, so 0 means nothing was replaced.
    if (copied == 0)
        return inside;
    result.append(inside.constData() + copied, inside.size() - copied);
    return result;
}

} // namespace RTFHiddenNumbers
