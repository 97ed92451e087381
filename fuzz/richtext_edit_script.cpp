// Fuzz target: edit scripts on a small rich-text document (support/edit_script.h); after
// every step the model's invariants must hold. At the end every change is undone, which must
// give the starting document back, and redone, which must give the final one.
#include "support/edit_script.h"
#include "support/fuzz_application.h"

namespace editscript {

// Runs the script; throws std::logic_error when an invariant or a round trip fails.
inline void run(const uint8_t *data, size_t size)
{
    RichTextControl control;
    FTDocument document(&control, QColor(255, 255, 255));
    control.setDoc(&document);
    fillStart(document);
    RUZUndoManager manager(control, -1);
    manager.clear();
    const QStringList start = snapshot(document);

    Script script(data, size);
    for (int steps = 0; !script.atEnd() && steps < 200; ++steps) {
        step(document, manager, script);
        checkInvariants(document);
    }
    const QStringList end = snapshot(document);

    std::vector<UndoItemPtr> undone;
    for (int guard = 0; manager.getStackSize() > 0 && guard < 10000; ++guard) {
        const UndoItemPtr before = manager.getRedoItem();
        manager.undo();
        if (manager.getRedoItem() && manager.getRedoItem() != before)
            undone.push_back(manager.getRedoItem());
        document.compose();
        checkInvariants(document);
    }
    if (snapshot(document) != start)
        throw std::logic_error("undoing everything did not restore the start");
    for (auto record = undone.rbegin(); record != undone.rend(); ++record) {
        document.deselectResizePictures();
        document.deselectAll();
        (*record)->redo();
        document.compose();
        checkInvariants(document);
    }
    if (snapshot(document) != end)
        throw std::logic_error("redoing everything did not restore the end");
}

} // namespace editscript

#ifndef VELORIN_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("richtext_edit_script");
    editscript::run(data, size);   // an exception is a finding
    return 0;
}
#endif
