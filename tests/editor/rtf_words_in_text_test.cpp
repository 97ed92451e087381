// A plain text that names RTF words, saved as RTF by the editor, opens again as it was typed:
// the words of a document's header in a paragraph are text, not a table.
#include "editor_window_fixture.h"

#include "editor/editor_files.h"
#include "richtext/control/text_file_bytes.h"
#include "support/rtf_header_words.h"

#include <memory>

class RtfWordsInTextTest : public EditorWindowTest {
protected:
    // The file's text as "Text laden" reads it into the window.
    QString loaded(const QString &file)
    {
        platform::TextRefusal refusal = platform::TextRefusal::None;
        qint64 limit = 0;
        const std::unique_ptr<platform::ByteSource> bytes = TextFileBytes::read(file, refusal, limit);
        if (!bytes)
            return QStringLiteral("(nicht lesbar)");
        VezevozadEzid &control = *window().TestDisplay();
        editorfiles::setContent(control, file, *bytes, platform::Encoding::Utf8);
        return control.getDoc()->getText();
    }
};

TEST_F(RtfWordsInTextTest, APlainTextSavedAsRtfOpensAgainAsTyped)
{
    for (const char *word : kRtfHeaderWords) {
        const QString typed = QStringLiteral("\\\\server\\") + QLatin1String(word) + QStringLiteral("\\daten\r{\\")
            + QLatin1String(word) + QStringLiteral(" x}\r");
        SCOPED_TRACE(typed.toStdString());
        const QString text = path(QStringLiteral("pfad.txt"));
        writeFile(text, typed.toUtf8().replace('\r', "\r\n"));
        ASSERT_EQ(loaded(text), typed);
        const QString rtf = path(QStringLiteral("pfad.rtf"));
        ASSERT_TRUE(editorfiles::saveRtf(doc(), rtf));
        EXPECT_EQ(loaded(rtf), typed);
    }
}
