// Fuzz target: RTF read into a rich-text document (preprocessing, header tables, body,
// pictures), then written back as RTF and as plain text, and the RTF written read again.
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/rich_text_control.h"
#include "support/fuzz_application.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// One control and document for every input, emptied before each: building a document
// (its page image) would cost more than most inputs.
FTDocument &emptyDocument()
{
    static RichTextControl control;
    static FTDocument document(&control, QColor(255, 255, 255));
    control.setDoc(&document);
    document.clearParagraphs();
    document.clearCharacterStyles();
    document.clearParagraphStyles();
    document.setSelectionRange(FTInsertionOffset(), FTInsertionOffset());
    if (document.getPageWidth() != 8.5 || document.getPageHeight() != 11.0)
        document.setPageSize(8.5, 11.0);
    document.setMargins(1.0, 1.0, 1.0, 1.0);
    document.addNewParagraph(nullptr);
    document.getInsertionPoint()->setInsertionPoint(0, 0, false, false);
    return document;
}

// Reads the bytes as RTF into the document, writes it as RTF and plain text and reads the
// RTF written again, pasted into the middle of the text.
void readRtf(const QByteArray &bytes)
{
    FTDocument &document = emptyDocument();
    document.setRTF(bytes);
    const QByteArray rtf = document.getRTF();
    (void)document.getText();
    document.getInsertionPoint()->setInsertionPoint(0, 1, false, false);
    document.insertRtfString(rtf);
}

} // namespace

#ifndef VELORIN_FUZZ_REPLAY
// Flags this target sets unless the command line gives them:
// - Reading costs time in proportion to the input's length, and libFuzzer lets inputs grow to
//   4096 bytes when it is not told otherwise (there: about 150 executions a second). RTF's
//   structures (groups, the group-depth cap, tables, fields, small pictures) all fit in 1024
//   bytes, at three times the speed.
// - The program keeps memory of Qt's own to its end, so it runs with LeakSanitizer off
//   (ASAN_OPTIONS=detect_leaks=0). libFuzzer does not know that: unless told, it runs every
//   input that leaves more allocations than frees a second time to look for a leak nobody
//   checks, about a tenth of the run.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static char maxLen[] = "-max_len=1024";
    static char detectLeaks[] = "-detect_leaks=0";
    static std::vector<char *> arguments;
    arguments.assign(*argv, *argv + *argc);
    for (char *flag : {maxLen, detectLeaks}) {
        const size_t nameLength = std::strchr(flag, '=') + 1 - flag;
        const bool given = std::any_of(*argv + 1, *argv + *argc, [&](const char *argument) {
            return std::strncmp(argument, flag, nameLength) == 0;
        });
        if (!given)
            arguments.push_back(flag);
    }
    *argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("rtf_reader");
    readRtf(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
#endif
