// A text within its limits opens again in every form the editor keeps it in, whichever way it
// grew: loaded as plain text or RTF, typed, pasted, grown by Replace All. The limits are those
// of the window's control, taken small so that a text reaches them at once; the texts are the
// shapes whose files once differed in size so much that one form of them was refused.
#include "editor_window_fixture.h"

#include "editor/editor_files.h"
#include "editor/kept_text.h"
#include "platform/picture.h"
#include "richtext/model/ft_insertion_point.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>

#include <functional>

namespace {

constexpr platform::TextSize kLimits{.characters = 40'000, .paragraphs = 4'000, .runs = 8'000, .items = 4'000};

const QByteArray kRtfHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";

// A photo with bytes after its end, as some cameras write them: `bytes` long.
QByteArray photo(int bytes)
{
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    const QByteArray png = platform::pictureToBytes(image, "PNG");
    return png + QByteArray(bytes - png.size(), '\x7f');
}

} // namespace

class TextLimitsTest : public EditorWindowTest {
public:
    TextLimitsTest() { limitWindow(); }
    void limitWindow() { window().TestDisplay()->setTextLimits(kLimits); }
    // Loads the file's bytes as "Text laden" does, within the limits.
    void loadFile(const QString &name, const QByteArray &bytes)
    {
        writeFile(path(name), bytes);
        ASSERT_TRUE(window().loadFile(path(name)));
    }
    // Pastes plain text as a user does, at the caret.
    void pasteText(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        window().TestDisplay()->editPasteAction();
    }
    platform::TextSize size() { return doc().textSize(); }
    VezevozadEzid &control() { return *window().TestDisplay(); }

    TemporaryProgramFolder programFolder;
};

namespace {

struct Growth {
    const char *name;
    std::function<void(TextLimitsTest &)> grow;
};

const Growth kGrowths[] = {
    {"empty lines loaded as plain text", [](TextLimitsTest &t) {
         t.loadFile(QStringLiteral("Leer.txt"), QByteArray(kLimits.paragraphs - 1, '\n'));
     }},
    {"a list of short lines loaded as plain text", [](TextLimitsTest &t) {
         QByteArray list;
         for (int i = 0; i < 3'000; ++i)
             list += "Nr. " + QByteArray::number(i) + "\r\n";
         t.loadFile(QStringLiteral("Liste.txt"), list);
     }},
    {"short paragraphs loaded from RTF", [](TextLimitsTest &t) {
         t.loadFile(QStringLiteral("Kurz.rtf"), kRtfHead + QByteArray("ab\\par ").repeated(3'900) + "}");
     }},
    {"lines of euro signs loaded as plain text", [](TextLimitsTest &t) {
         t.loadFile(QStringLiteral("Euro.txt"), QStringLiteral("€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€\n").repeated(1'000).toUtf8());
     }},
    {"a photo in hidden text loaded from RTF", [](TextLimitsTest &t) {
         t.loadFile(QStringLiteral("Versteckt.rtf"), kRtfHead + "Brief {\\v {\\pict\\pngblip\\picw24\\pich16 "
                                                         + photo(int(kLimits.characters / 3)).toHex() + "}} Ende\\par }");
     }},
    {"a text grown by Replace All to its limit", [](TextLimitsTest &t) {
         t.control().setText(QStringLiteral("a-").repeated(8'000));
         t.control().replaceAll(QStringLiteral("a"), QStringLiteral("ab"), nullptr, nullptr);
         t.control().replaceAll(QStringLiteral("ab"), QStringLiteral("abc"), nullptr, nullptr);
     }},
    {"a text pasted and typed to its limit", [](TextLimitsTest &t) {
         t.control().setText(QString());
         while (kLimits.characters - t.size().characters > 200)
             t.pasteText(QStringLiteral("Zeile mit Text\r"));
         while (kLimits.characters - t.size().characters > 0)
             QTest::keyClicks(&t.control(), QStringLiteral("x"));
         ASSERT_EQ(t.size().characters, kLimits.characters);
     }},
};

struct Form {
    const char *name;
    std::function<bool(FTDocument &, const QString &, platform::WriteFailure *)> save;
};

const Form kForms[] = {
    {"Brief.rtf", editorfiles::saveRtf},
    {"Brief.xml", editorfiles::saveDocumentXml},
};

} // namespace

TEST_F(TextLimitsTest, EachTextWithinItsLimitsOpensAgainAsRtfAsDocumentXmlAndAsTheKeptText)
{
    for (const Growth &growth : kGrowths) {
        SCOPED_TRACE(growth.name);
        growth.grow(*this);
        ASSERT_EQ(dialogs.messages(), QStringList{});
        ASSERT_FALSE(platform::unitBeyond(size(), kLimits));
        const QString text = doc().getText();
        for (const Form &form : kForms) {
            SCOPED_TRACE(form.name);
            ASSERT_TRUE(form.save(doc(), path(QLatin1String(form.name)), nullptr));
            control().setText(QString());
            EXPECT_TRUE(window().loadFile(path(QLatin1String(form.name))));
            EXPECT_EQ(dialogs.messages(), QStringList{});
            EXPECT_TRUE(doc().getText() == text);
        }
        // Kept when the session ends, and offered at the next start.
        type(QStringLiteral(" "));
        doc().deleteSegment(FTInsertionOffset(&doc(), 0, 0, false), FTInsertionOffset(&doc(), 0, 1, false));
        TestWindow::keepTextForNextStart();
        delete TestWindow::openWindow();
        dialogs.answer(QStringLiteral("Öffnen"));
        TestWindow::offerKeptText();
        ASSERT_TRUE(TestWindow::openWindow());
        limitWindow();
        EXPECT_EQ(dialogs.messages(), QStringList{});
        EXPECT_TRUE(doc().getText() == text);
    }
}
