#pragma once

#include "platform/byte_source.h"
#include "platform/text_size.h"
#include "richtext/rtf/rtf_byte_scan.h"

#include <QByteArray>

#include <functional>

// The document of an RTF text a part at a time, so that the passes before the body and the body
// itself go over one part while the next is not yet read. The document runs from the group
// "{\rtf" on (what stands before it is no part of it; a text without that group is a document
// whole) to the "}" that closes that group, behind which nothing is read.
// A part ends only where reading the parts one after the other reads as the whole does: at the
// document's top level, in front of a group that follows a group closed there, or in front of a
// byte of a run of text there that is neither a blank, a line end, a backslash nor a NUL byte, the
// byte before it of the same kind or the end of a token, behind the byte that follows the
// fallback of a "\u" word, as many units as the "\uc" in force at the top level says (the raw
// data of "\bin" is no text). The first part holds the header whole, whatever groups stand among
// its tables: it ends where the body has begun (with a byte of text, a "\par" or "\pard" word or
// a group that opens with one, at the top level), in front of no table. A "}" that closes no
// group begins the body too, and a part may end behind it. No part but the last is shorter than
// asked. A text without such places is one part; one whose groups are nested deeper than
// limits::TextGroupDepth, or that has more groups in front of its body (at any depth, the
// document's own group none of them) than limits::TextHeaderGroups, tells so as it meets the
// first group beyond, and may end there.
class RTFDocumentParts {
public:
    struct Part {
        QByteArray bytes;
        qint64 start = 0;      // where the part begins in the source
        bool first = false;
        bool last = false;
        bool closed = false;   // the last part ends with the "}" that closes the document's group
    };

    // `firstBytes`, `partBytes`: the least the first part and each part after it hold. The watch
    // hears of the search for the document's start as it goes. `beyondBound` is called once for
    // each bound of the file the text passes (TextUnit::Nesting, TextUnit::HeaderGroups), when
    // the walk meets the first group beyond it, before it holds what lies inside; it may throw
    // to end the division there. The source is read from its start.
    RTFDocumentParts(platform::ByteSource &source, qsizetype firstBytes, qsizetype partBytes,
                     RTFByteScan::PassWatch &watch, std::function<void(platform::TextUnit)> beyondBound = {});

    // The next part; false when the document has been given whole.
    bool next(Part &part);
    // The depth of groups at which every part but the last ends: 1 inside the document's group,
    // 0 in a text without it.
    int topLevel() const { return topLevel_; }

private:
    // Looks for the document's group from the start of the source; with none found the source
    // is read again from its start as the document.
    void findDocument(RTFByteScan::PassWatch &watch);
    // More bytes of the source behind the buffer, for a part of `least` bytes from `partStart_`
    // on: up to a little past its least end, and a part's size at a time beyond; false at the
    // source's end.
    bool readMore(qsizetype least);
    // The end of the part that begins at `partStart_`, at least `least` bytes long, from the
    // walk's position on: -1 when the buffer ends before such an end is found.
    qsizetype findEnd(qsizetype least, bool first);
    // Passes, from the walk's position on, what lies before `target` (`toTheEnd`: before the end
    // of the bytes at hand, braces and "\bin" alone) as the walk would: groups counted, the raw
    // data of "\bin" and the "\uc" of the top level kept, runs of text and all other tokens
    // passed at once, and closing braces that close no group. It leaves to the walk a brace that
    // closes the document, one a part may end behind, a token that reaches the end of what it
    // passes, and the last "\u" of the top level behind the last brace (whose fallback may go on
    // past there).
    void passTokensBefore(qsizetype target, bool toTheEnd);
    // A group opens at the walk's position: the bounds of the file told of the first group
    // beyond each (nesting; groups in front of the body).
    void openGroup();
    // Whether a part may end in front of the position, in the run of text from `runStart_`.
    bool mayEndRunAt(qsizetype position) const;
    // The position behind the fallback that began at `runStart_`: `runEnd` when the run ends first.
    qsizetype behindFallback(qsizetype runEnd) const;

    platform::ByteSource &source_;
    const qsizetype firstBytes_;
    const qsizetype partBytes_;
    const bool inMemory_;
    const std::function<void(platform::TextUnit)> beyondBound_;
    bool toldTooDeep_ = false;
    QByteArray buffer_;        // the source's bytes from `bufferStart_` on
    qint64 bufferStart_ = 0;
    qsizetype partStart_ = 0;  // the next part begins here in the buffer
    bool sourceEnded_ = false;
    bool firstGiven_ = false;
    bool ended_ = false;
    bool closed_ = false;
    int topLevel_ = 0;
    // The walk through the tokens, from `walked_` in the buffer on.
    qsizetype walked_ = 0;
    qint64 depth_ = 0;
    qsizetype runStart_ = 0;      // the run of text the walk is in begins here
    qsizetype runLooked_ = 0;     // the run's places to end a part are looked at up to here
    bool runHasNul_ = false;
    qint64 binaryLeft_ = 0;       // raw data of "\bin" still to pass over
    int fallbackLeft_ = 0;        // units behind a "\u" word that are still its fallback
    int fallbackUnits_ = 1;       // the units of a fallback at the top level ("\uc")
    bool bodyBegun_ = false;      // the walk has passed the header
    qint64 headerGroups_ = 0;     // the groups opened in front of the body
};
