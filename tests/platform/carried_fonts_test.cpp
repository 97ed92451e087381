#include "platform/carried_fonts.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// The file a font is drawn from, told by its header table (which holds the font's revision
// and dates); a machine's own copy of a family of another version differs in it.
QByteArray headerOf(const QFont &font)
{
    return QRawFont::fromFont(font).fontTable("head");
}

QByteArray carriedHeader(const QString &file)
{
    QFile resource(QStringLiteral(":/fonts/") + file);
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    return QRawFont(resource.readAll(), 12).fontTable("head");
}

struct FontName {
    const char *name;
    const char *carriedFile;
    bool bold;
    bool italic;
};

void PrintTo(const FontName &font, std::ostream *out)
{
    *out << font.name << (font.bold ? " bold" : "") << (font.italic ? " italic" : "");
}

class CarriedFontsTest : public ::testing::TestWithParam<FontName> {};

// The names printouts and documents use, the generic families and a family no machine has:
// each is drawn from the carried file, whatever fonts the machine holds besides.
TEST_P(CarriedFontsTest, NameIsDrawnFromTheCarriedFile)
{
    const FontName &param = GetParam();
    QFont font(QString::fromUtf8(param.name));
    font.setPixelSize(12);
    font.setBold(param.bold);
    font.setItalic(param.italic);
    const QByteArray expected = carriedHeader(QString::fromUtf8(param.carriedFile));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(headerOf(font), expected) << QFontInfo(font).family().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Names, CarriedFontsTest,
    ::testing::Values(FontName{"Arial", "LiberationSans-Regular.ttf", false, false},
                      FontName{"Arial", "LiberationSans-Bold.ttf", true, false},
                      FontName{"Arial", "LiberationSans-Italic.ttf", false, true},
                      FontName{"Helvetica", "LiberationSans-BoldItalic.ttf", true, true},
                      FontName{"Liberation Sans", "LiberationSans-Regular.ttf", false, false},
                      FontName{"sans-serif", "LiberationSans-Regular.ttf", false, false},
                      FontName{"Velorin Unbekannt", "LiberationSans-Regular.ttf", false, false},
                      FontName{"Times New Roman", "LiberationSerif-Regular.ttf", false, false},
                      FontName{"Times", "LiberationSerif-Bold.ttf", true, false},
                      FontName{"Liberation Serif", "LiberationSerif-Italic.ttf", false, true},
                      FontName{"serif", "LiberationSerif-Regular.ttf", false, false},
                      FontName{"Courier New", "LiberationMono-Regular.ttf", false, false},
                      FontName{"Courier", "LiberationMono-Bold.ttf", true, false},
                      FontName{"monospace", "LiberationMono-Regular.ttf", false, false}),
    [](const ::testing::TestParamInfo<FontName> &info) {
        std::string name = info.param.name;
        name += info.param.bold ? "Bold" : "";
        name += info.param.italic ? "Italic" : "";
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST(CarriedFonts, WindowsUseTheCarriedSansAtTwelvePixels)
{
    const QFont font = QApplication::font();
    EXPECT_EQ(QFontInfo(font).family(), platform::carriedSansFamily());
    EXPECT_EQ(QFontInfo(font).pixelSize(), 12);
    EXPECT_EQ(headerOf(font), carriedHeader(QStringLiteral("LiberationSans-Regular.ttf")));
}

// A character no carried font has comes from one of the machine's fonts, if it has one; the
// Latin text around it stays in the carried font.
TEST(CarriedFonts, LatinTextBesideAForeignCharacterKeepsTheCarriedFont)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    QTextLayout layout(QStringLiteral("Abc \u6F22\u5B57 def"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int latinRuns = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont runFont = run.rawFont();
        const quint32 letterA = runFont.glyphIndexesForString(QStringLiteral("A")).value(0);
        if (letterA != 0 && run.glyphIndexes().contains(letterA)) {
            ++latinRuns;
            EXPECT_EQ(runFont.fontTable("head"), carriedHeader(QStringLiteral("LiberationSans-Regular.ttf")));
        }
    }
    EXPECT_GE(latinRuns, 1);
}

} // namespace
