/*
 * Checks how platform::readOutsideBytes keeps to a byte limit. The fixture writes real files into
 * a temporary folder, and the tests compare the returned bytes and the refusal. A parameterised
 * suite walks the sizes around a limit of 8, and a single test looks at the memory the result
 * holds.
 */
#include "platform/input_limits.h"
#include "platform/outside_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::TextRefusal;

namespace {

class OutsideBytes : public testing::Test {
protected:
    // The QFile closes, and so flushes, on return, before the reader opens the path. A second call
    // within one test overwrites the first file.
    QString fileWith(const QByteArray &bytes)
    {
        const QString path = dir_.filePath(QStringLiteral("eingabe.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

private:
    QTemporaryDir dir_;
};

struct LimitCase {
    const char *name;
    qsizetype size;
    bool taken;
};

void PrintTo(const LimitCase &c, std::ostream *out)
{
    *out << c.name;
}

class OutsideBytesLimit : public OutsideBytes, public testing::WithParamInterface<LimitCase> {};

TEST_P(OutsideBytesLimit, AFileUpToTheLimitIsTakenWholeAndOneByteMoreIsRefused)
{
    constexpr qint64 limit = 8;
    const LimitCase &c = GetParam();
    const QByteArray content(c.size, 'x');
    // Starts as None, so a taken file shows only that the reader reports no refusal of its own.
    TextRefusal refusal = TextRefusal::None;
    const std::optional<QByteArray> bytes = platform::readOutsideBytes(fileWith(content), limit, refusal);
    EXPECT_EQ(bytes.has_value(), c.taken);
    EXPECT_EQ(refusal, c.taken ? TextRefusal::None : TextRefusal::TooLarge);
    // A refused file gives an empty optional, which must not be dereferenced.
    if (bytes) {
        EXPECT_EQ(*bytes, content);
    }
}

INSTANTIATE_TEST_SUITE_P(OutsideText, OutsideBytesLimit,
                         testing::Values(LimitCase{"Empty", 0, true}, LimitCase{"BelowTheLimit", 3, true},
                                         LimitCase{"AtTheLimit", 8, true}, LimitCase{"OneByteMore", 9, false}),
                         [](const testing::TestParamInfo<LimitCase> &info) { return std::string(info.param.name); });

// The limit caps what is read; a small file takes memory by its own size, not by the limit's.
TEST_F(OutsideBytes, ASmallFileTakesMemoryByItsOwnSize)
{
    const QByteArray content("Meier;Anna;w\n");
    TextRefusal refusal = TextRefusal::None;
    const std::optional<QByteArray> bytes =
        platform::readOutsideBytes(fileWith(content), platform::limits::ImportFileBytes, refusal);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, content);
    // The content is 13 bytes; the bound leaves room for an allocator's rounding up.
    EXPECT_LT(bytes->capacity(), 1024);
}

} // namespace
