// Text files in every encoding the program reads, with any line ends: the first byte chooses
// the encoding, the rest is the file.

#include "support/fuzz_files.h"

#include "platform/text_files.h"
#include "support/fuzz_application.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("text_files_fuzz");
    if (size == 0)
        return 0;
    constexpr platform::Encoding encodings[] = {
        platform::Encoding::Utf8,     platform::Encoding::WindowsLatin1, platform::Encoding::WindowsAnsi,
        platform::Encoding::MacRoman, platform::Encoding::WindowsLatin2, platform::Encoding::MacCentralEurope};
    const platform::Encoding encoding = encodings[data[0] % std::size(encodings)];
    const QString path = fuzzing::placeInput(QStringLiteral("eingabe.txt"), data + 1, size - 1);

    const std::optional<QString> text = platform::readTextFile(path, encoding);
    require(text.has_value(), "a written file can be read");
    for (const QString &line : platform::splitLines(*text))
        require(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')), "lines hold no line end");

    // What was read survives a write and a read in UTF-8 unchanged (a leading U+FEFF is taken
    // for a byte-order mark).
    require(platform::writeTextFile(path, *text), "the text can be written back");
    const std::optional<QString> again = platform::readTextFile(path);
    require(again.has_value(), "the written text can be read");
    const QString expected = text->startsWith(QChar(0xFEFF)) ? text->mid(1) : *text;
    require(*again == expected, "UTF-8 keeps the text");
    return 0;
}
