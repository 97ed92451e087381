#include "richtext/model/font_names.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A name asked again, in any spelling of the same characters and from any thread, answers
// the same entry, which stays where it is however many names come after it.
TEST(FontNames, OneEntryPerNameThatStaysInPlace)
{
    const FontName &arial = fontName(QStringLiteral("Arial"));
    const FontName &times = fontName(QStringLiteral("Times New Roman"));
    EXPECT_EQ(arial.name, QStringLiteral("Arial"));
    EXPECT_NE(arial.number, times.number);
    std::vector<const FontName *> many;
    for (int i = 0; i < 2000; ++i)
        many.push_back(&fontName(QStringLiteral("Family %1").arg(i)));
    QString spelled = QStringLiteral("Ari");
    spelled += QStringLiteral("al");
    EXPECT_EQ(&fontName(spelled), &arial);
    const FontName *fromThread = nullptr;
    std::thread([&fromThread] { fromThread = &fontName(QStringLiteral("Times New Roman")); }).join();
    EXPECT_EQ(fromThread, &times);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(many[i]->name, QStringLiteral("Family %1").arg(i));
        ASSERT_EQ(&fontName(many[i]->name), many[i]);
    }
    EXPECT_EQ(arial.name, QStringLiteral("Arial"));
}

} // namespace
