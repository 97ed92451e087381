#include "platform/shaping_alone.h"

#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <string>

using platform::RecordingGraphics;

namespace {

struct ShapingCase {
    const char *font;
    bool bold;
    bool italic;
    std::u16string alone;
    std::u16string notAlone;
};

// The carried fonts in their styles. Latin letters, digits, spaces and signs are shaped alone;
// not so: other scripts (Greek, Hebrew), combining marks, a soft hyphen, the fraction slash, a
// character the font lacks (a fallback font draws it), and in the sans and serif families the
// tone letters (a ligature), in the sans family the rhotic hook (a mark that attaches).
const ShapingCase shapingCases[] = {
    {"Arial", false, false, u"AVaz ßÄöü019.,;:-–—„“€%&(Ÿ)\u00a0", u"αא\u0301\u00ad\u2044中\u02e5\u02de"},
    {"Arial", true, true, u"AVaz ßÄöü019.,;:-–—„“€%&(Ÿ)\u00a0", u"αא\u0301\u00ad\u2044中\u02e5\u02de"},
    {"Times New Roman", false, false, u"AVaz ßÄöü019.,;:-–—„“€%&(Ÿ)\u00a0", u"αא\u0301\u00ad\u2044中\u02e5"},
    {"Times New Roman", true, false, u"AVaz ßÄöü019.,;:-–—„“€%&(Ÿ)\u00a0", u"αא\u0301\u00ad\u2044中\u02e5"},
    {"Courier New", false, false, u"AVaz ßÄöü019.,;:-–—„“€%&(Ÿ)\u00a0", u"αא\u0301\u00ad\u2044中"},
    {"Courier New", false, true, u"AVaz ßÄöü019.,;:-–—„“€%&(Ÿ)\u00a0", u"αא\u0301\u00ad\u2044中"},
};

TEST(ShapingAloneTest, CarriedFontsShapeLatinTextAloneButNotLigaturesMarksOrOtherScripts)
{
    RecordingGraphics surface(1, 1);
    for (const ShapingCase &c : shapingCases) {
        surface.setTextFont(QString::fromLatin1(c.font));
        surface.setBold(c.bold);
        surface.setItalic(c.italic);
        for (const char16_t ch : c.alone)
            EXPECT_TRUE(platform::shapesAlone(surface, ch)) << c.font << " U+" << std::hex << int(ch);
        for (const char16_t ch : c.notAlone)
            EXPECT_FALSE(platform::shapesAlone(surface, ch)) << c.font << " U+" << std::hex << int(ch);
    }
}

} // namespace
