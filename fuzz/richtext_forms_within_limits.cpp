// Fuzz target: the text an edit script (support/edit_script.h) leaves, at exactly its limits
// (the limits are what it holds), saved as RTF, as document XML and as plain text and read
// again under those limits. Each form must be read within them, and RTF and document XML must
// be counted exactly as the text was: the count is a fixpoint of saving and reading.
// A plain text keeps the characters alone, each picture and object as one blank: read, it is a
// paragraph of one run (between tabs, one a piece) in the default font, the blank counted as a
// character of that run. It holds no more than the text it was saved from, and saved and read
// again it is counted the same.
#include "support/edit_script.h"
#include "support/fuzz_application.h"

#include "platform/text_size.h"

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

inline std::string described(const platform::TextSize &size)
{
    return std::to_string(size.characters) + " characters, " + std::to_string(size.paragraphs) + " paragraphs, "
        + std::to_string(size.runs) + " runs, " + std::to_string(size.items) + " items";
}

// What the form holds, read under the limits; throws std::logic_error when it passes them or is
// counted otherwise than `expected` says.
inline void readWithin(const platform::TextSize &limits, const std::string &form,
                       const std::function<void(FTDocument &)> &read, const platform::TextSize *expected)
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
    if (expected && reading.document.textSize() != *expected)
        throw std::logic_error(form + " is counted " + described(reading.document.textSize()) + ", its text "
                               + described(*expected));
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
    readWithin(limits, "RTF", [&rtf](FTDocument &d) { d.setRTF(rtf); }, nullptr);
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
