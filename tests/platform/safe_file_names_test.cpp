/*
 * Runs a table of names through platform::safeFileName and compares each result with the name
 * expected.
 */
#include "platform/safe_file_names.h"

#include <gtest/gtest.h>

namespace {

// A name made from data stays one plain name, shown in the order it has.
TEST(SafeFileNames, SeparatorsControlsAndDirectionControlsBecomeUnderscores)
{
    // Each replaced character gives its own underscore. U+2065 and U+202F lie just outside the
    // replaced ranges and stay; a name of only spaces and a dot becomes one underscore instead of
    // an empty name.
    const struct {
        QString name;
        QString safe;
    } cases[] = {
        {QStringLiteral("Kurs 9a.xls"), QStringLiteral("Kurs 9a.xls")},
        {QStringLiteral("a/b\\c:d"), QStringLiteral("a_b_c_d")},
        {QStringLiteral("Zeile\nzwei\x7f"), QStringLiteral("Zeile_zwei_")},
        {QStringLiteral("Daten \u202Egpj.exe.xls"), QStringLiteral("Daten _gpj.exe.xls")},
        {QStringLiteral("\u202A\u202B\u202C\u202D x \u2066\u2067\u2068\u2069"), QStringLiteral("____ x ____")},
        {QStringLiteral("\u2065\u202F\u200F"), QStringLiteral("\u2065\u202F\u200F")},
        {QStringLiteral(" . "), QStringLiteral("_")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::safeFileName(c.name), c.safe) << c.name.toStdString();
}

} // namespace
