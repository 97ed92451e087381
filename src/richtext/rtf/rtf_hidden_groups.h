#pragma once

#include "richtext/rtf/rtf_byte_scan.h"

#include <QByteArray>
#include <QByteArrayList>

#include <memory>

// Hidden text ("\v") and the entries of a table of contents or an index ("\tc", "\tcn", "\xe")
// taken out of an RTF text before it is read, as the bytes the file holds: the words and
// groups inside them (formatting, fields with their instructions, pictures, "\bin" data,
// breaks) are kept to be written back unchanged, and nothing of them reaches the page.
namespace RTFHiddenGroups {

// The word that stands where hidden text was taken out, with the number of its entry.
inline constexpr char placeholderWord[] = "\\hiddenrtf";

// The text with every stretch of hidden text outside the header tables and starred groups
// replaced by the placeholder word; the stretches go to `taken`, each as the inside of a group
// that hides its text (the words that hide it in front when the stretch does not begin with
// them). A stretch begins at the word that hides the text, or at the "{" of a group whose
// leading words do; it ends where its group ends or the text shows again (the words of its
// group other than text and breaks then stand behind the placeholder again). A text without
// such words comes back as it is.
// The watch hears how far the pass is as it goes.
QByteArray takeOut(const QByteArray &rtf, QByteArrayList &taken, RTFByteScan::PassWatch watch = {});

class Scanner;

// The same over the parts of a text one after the other, each part as it comes: a stretch may
// begin in one part and end in another. Every part but the last ends with the same number of
// groups open; the entries of `taken` are numbered on from those already there.
class TakingOut {
public:
    explicit TakingOut(QByteArrayList &taken);
    ~TakingOut();
    TakingOut(const TakingOut &) = delete;
    TakingOut &operator=(const TakingOut &) = delete;

    // The part with its hidden text taken out; `depthBehind`: the groups open at its end.
    QByteArray part(const QByteArray &part, int depthBehind, bool last, RTFByteScan::PassWatch &watch);

private:
    std::unique_ptr<Scanner> scanner_;
};

// Whether the bytes are the inside of one group that hides all it holds, as `takeOut` gives it:
// its braces paired, its "\bin" data inside it, its text hidden to its end.
bool isHiddenGroup(const QByteArray &inside);

} // namespace RTFHiddenGroups
