#pragma once

#include "platform/byte_source.h"
#include "platform/outside_text.h"
#include "platform/text_size.h"

#include <QString>

#include <functional>
#include <memory>

// The bytes of a text file the editor reads, by "Text laden", as a kept text or dropped into a
// text: at most text_file_ceiling::Bytes, which no file the editor writes of a text within
// its limits reaches. What the file holds is counted as it is read (FTDocument::ReadingLimits).
namespace TextFileBytes {

// Told how far the reading of a file for its kind is, `done` of its `inAll` bytes; it may throw
// to end the reading there.
using Watch = std::function<void(qint64 done, qint64 inAll)>;

// The file's bytes as a source; nothing when it is refused, with the reason in `refusal` and
// the limit it passes in `limit` (for platform::showRefusal). A file beyond the ceiling is
// refused before it is read, and so is a plain text (any extension but "rtf" and "xml") with
// more bytes than a text within `limits` takes in `plainEncoding` (in UTF-16 where its
// byte-order mark names that); one that is no text of its kind, by its extension, once it is:
// an RTF file without anything of RTF's form, a plain text with NUL bytes (NUL characters in
// UTF-16). A file that can no longer be read to its end meanwhile (another program shortened
// it) is "Unreadable".
// An RTF or XML file comes as the file itself (platform::FileBytes), never held whole: its
// reader takes it a part at a time (the RTF reader leaves out what stands before its document
// and behind it). A plain text comes as its bytes in memory. An RTF file or a plain text is
// looked at for its kind through its source a part at a time, the watch told before each part.
std::unique_ptr<platform::ByteSource> read(const QString &path, platform::TextRefusal &refusal, qint64 &limit,
                                           const platform::TextSize &limits = platform::TextLimits,
                                           platform::Encoding plainEncoding = platform::Encoding::Utf8,
                                           const Watch &watch = {});

} // namespace TextFileBytes
