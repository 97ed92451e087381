// A file read as the editor's text: the watch of the reading hears of the whole file from the
// first step, before anything of it is read, whatever of it the text is made of.
#include "editor_window_fixture.h"

#include "editor/editor_files.h"
#include "richtext/control/text_file_bytes.h"
#include "richtext/model/document_xml_input.h"
#include "support/bytes_in_parts.h"

#include <memory>
#include <utility>
#include <vector>

class EditorFilesTest : public EditorWindowTest {};

TEST_F(EditorFilesTest, TheReadingIsFirstAtTheStartOfTheWholeFile)
{
    const struct {
        const char *name;
        QByteArray bytes;
        const char *text;
    } files[] = {
        {"brief.rtf", "Vorspann {\\rtf1\\ansi Brief\\par}}} " + QByteArray("Nachsatz ").repeated(100), "Brief\r"},
        {"brief.txt", "Brief\r\n", "Brief\r"},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QString file = path(QLatin1String(f.name));
        writeFile(file, f.bytes);
        platform::TextRefusal refusal = platform::TextRefusal::None;
        qint64 limit = 0;
        const std::unique_ptr<platform::ByteSource> bytes = TextFileBytes::read(file, refusal, limit);
        ASSERT_TRUE(bytes);
        VezevozadEzid &control = *window().TestDisplay();
        std::vector<std::pair<qint64, qint64>> heard;
        {
            const FTDocument::ReadingLimits within(*control.getDoc(), platform::TextLimits,
                                                   [&heard](qint64 done, qint64 inAll) { heard.emplace_back(done, inAll); });
            editorfiles::setContent(control, file, *bytes, platform::Encoding::Utf8);
        }
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), std::make_pair(qint64(0), qint64(f.bytes.size())));
        EXPECT_EQ(control.getDoc()->getText(), QString::fromLatin1(f.text));
    }
}

// A document XML file is taken from its source as far as its reading goes: one beyond the
// limits is refused after its first blocks, not after all of it has been read in; so is one
// whose single tag, text or comment is longer than any a text within the limits has.
TEST_F(EditorFilesTest, AnXmlFileIsTakenNoFurtherThanItsReadingGoes)
{
    constexpr qint64 kInput = qint64(64) << 20;
    const QByteArray head = "<?xml version=\"1.0\"?><root><Paragraphs><FTParagraph>";
    const QByteArray tail = "</FTParagraph></Paragraphs></root>";
    const QByteArray run = R"(<FTStyleRun f="Arial" s="12" t="V29ydA=="/>)";
    const QByteArray words = QByteArray("Wort ").repeated(kInput / 5);
    const struct {
        const char *name;
        QByteArray xml;
    } files[] = {
        {"paragraphs", "<?xml version=\"1.0\"?><root><Paragraphs>" + ("<FTParagraph>" + run + "</FTParagraph>").repeated(kInput / 60)
                           + "</Paragraphs></root>"},
        {"one run", head + R"(<FTStyleRun f="Arial" s="12" t=")" + words + "\"/>" + tail},
        {"text between tags", head + run + words + run + tail},
        {"a comment", head + run + "<!--" + words + "-->" + run + tail},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        BytesInParts source(f.xml);
        VezevozadEzid &control = *window().TestDisplay();
        const FTDocument::ReadingLimits within(*control.getDoc(), platform::TextSize{.characters = 1000, .paragraphs = 100, .runs = 100, .items = 100}, {});
        EXPECT_THROW(editorfiles::setContent(control, path(QStringLiteral("lang.xml")), source, platform::Encoding::Utf8),
                     platform::TextBeyondLimits);
        EXPECT_LE(source.handedOut, 2 * DocumentXmlInput::kSourceBlock);
    }
}
