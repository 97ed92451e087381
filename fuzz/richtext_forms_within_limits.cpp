// Fuzz target: the text an edit script (support/edit_script.h) leaves, at exactly its limits
// (the limits are what it holds), saved as RTF, as document XML and as plain text and read
// again under those limits. Each form must be read within them, and document XML must be
// counted exactly as the text was: the count is a fixpoint of saving and reading. RTF must be
// counted exactly so as well, but for the runs without text on either side (see
// withoutEmptyRuns).
// A plain text keeps the characters alone, each picture and object as one blank: read, it is a
// paragraph of one run (between tabs, one a piece) in the default font, the blank counted as a
// character of that run. It holds no more than the text it was saved from, and saved and read
// again it is counted the same.
#include "support/edit_script.h"
#include "support/fuzz_application.h"
#include "support/text_size_description.h"

#include "platform/text_size.h"
#include "richtext/model/text_size_count.h"

#include <functional>
#include <string>

namespace formsscript {

// A document of its own that a form is read into.
struct Reading {
    RichTextControl control;
    FTDocument document{&control, QColor(255, 255, 255)};
    Reading()
    {
        control.setDoc(&document);
        document.deleteAll();
    }
};

// What the form holds, read under the limits; throws std::logic_error when it passes them or is
// counted otherwise than `expected` says.
// `measured` tells what is compared with `expected`.
using Measure = platform::TextSize (*)(FTDocument &);
inline platform::TextSize wholeSize(FTDocument &document)
{
    return document.textSize();
}

inline void readWithin(const platform::TextSize &limits, const std::string &form,
                       const std::function<void(FTDocument &)> &read, const platform::TextSize *expected,
                       Measure measured = wholeSize)
{
    Reading reading;
    try {
        const FTDocument::ReadingLimits within(reading.document, limits);
        read(reading.document);
        within.check();
    } catch (const platform::TextBeyondLimits &) {
        throw std::logic_error(form + " passes the limits of the text it was saved from (" + described(limits) + "): "
                               + described(reading.document.textSize()));
    }
    if (expected && measured(reading.document) != *expected)
        throw std::logic_error(form + " is counted " + described(measured(reading.document)) + ", its text "
                               + described(*expected));
}

// The document's size without its empty runs: where editing leaves one (behind a tab that ends
// a paragraph, between two pictures) RTF has nothing to write for it, and its reader makes
// some where the text has none.
inline platform::TextSize withoutEmptyRuns(FTDocument &document)
{
    platform::TextSize size = document.textSize();
    for (int p = 0; p < document.getParagraphCount(); ++p)
        size -= text_size_count::ofEmptyRuns(*document.getParagraph(p));
    return size;
}

// Runs the script and reads the text's forms; throws std::logic_error on a finding.
inline void run(const uint8_t *data, size_t size)
{
    RichTextControl control;
    FTDocument document(&control, QColor(255, 255, 255));
    control.setDoc(&document);
    editscript::fillStart(document);
    RUZUndoManager manager(control, -1);
    manager.clear();
    editscript::Script script(data, size);
    for (int steps = 0; !script.atEnd() && steps < 200; ++steps)
        editscript::step(document, manager, script);

    const platform::TextSize limits = document.textSize();
    const QByteArray rtf = document.getRTF();
    const platform::TextSize rtfSize = withoutEmptyRuns(document);
    readWithin(limits, "RTF", [&rtf](FTDocument &d) { d.setRTF(rtf); }, &rtfSize, withoutEmptyRuns);
    const QByteArray xml = document.getXML().toUtf8();
    readWithin(limits, "document XML", [&xml](FTDocument &d) { d.setXML(xml); }, &limits);
    const QString plain = document.getText();
    readWithin(limits, "plain text", [&plain](FTDocument &d) { d.setText(plain); }, nullptr);
    Reading plainRead;
    plainRead.document.setText(plain);
    const platform::TextSize plainSize = plainRead.document.textSize();
    const QString plainAgain = plainRead.document.getText();
    readWithin(plainSize, "plain text saved again", [&plainAgain](FTDocument &d) { d.setText(plainAgain); },
               &plainSize);
}

} // namespace formsscript

#ifndef VELORIN_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("richtext_forms_within_limits");
    formsscript::run(data, size);   // an exception is a finding
    return 0;
}
#endif
