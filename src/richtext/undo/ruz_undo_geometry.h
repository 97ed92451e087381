#pragma once

#include "richtext/model/ft_structures.h"
#include "richtext/undo/ruz_undo_base.h"

// The document's display margins before and after a change.
class RUZUndoMargins : public RUZUndoBase {
public:
    RUZUndoMargins(RUZUndoManager &manager, const QString &name, const DisplayMargins &margins);
    void setNewContent(const DisplayMargins &margins) { newMargins = margins; }
    void redo() override { writeBack(newMargins); }
    void undo() override { writeBack(oldMargins); }

    DisplayMargins newMargins;
    DisplayMargins oldMargins;

private:
    void writeBack(const DisplayMargins &margins);
};

// The page size before and after a change.
class RUZUndoPage : public RUZUndoBase {
public:
    RUZUndoPage(RUZUndoManager &manager, const QString &name, const DocumentMargins &size);
    void setNewContent(const DocumentMargins &size) { newDocMargins = size; }
    void redo() override { writeBack(newDocMargins); }
    void undo() override { writeBack(oldDocMargins); }

    DocumentMargins newDocMargins;
    DocumentMargins oldDocMargins;

private:
    void writeBack(const DocumentMargins &size);
};

// A picture resized with the mouse: its size before and after (pixels at scale 1); the
// picture is the one ending at `startPosition`.
class RUZUndoImage : public RUZUndoBase {
public:
    RUZUndoImage(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &offset, int oldWidth,
                 int oldHeight, int newWidth, int newHeight);
    // Gives the picture this size and selects it; nothing when no picture ends there.
    void changePictureSize(int width, int height);
    void redo() override { changePictureSize(newWidth, newHeight); }
    void undo() override { changePictureSize(oldWidth, oldHeight); }

    int newHeight;
    int newWidth;
    int oldHeight;
    int oldWidth;
};
