#pragma once

#include <QByteArray>

#include <cstdint>

// An owner of the clipboard (or of another selection) that serves it over the X protocol
// itself, to behave as a careless or slow program does: every request of its flavour is
// answered in increments (INCR) that announce `announced` bytes and hand over `bytes` in parts
// of `part` bytes, `pauseMs` apart, then an empty increment (an owner that ends early announces
// more than it sends); without parts, with the bytes at once. With `silent` it never answers a
// request of its flavour (it says "asked" on its output) but changes another property of the
// requestor's window every `pauseMs`; with `held` it says "asked" and answers once a byte comes
// on its input. With `flavours` it announces that many flavours (its own, TARGETS, and made-up
// ones) and, with `retakeMs`, takes the selection again every `retakeMs` (from another window of
// its own each time, as a new owner). It says "ready" on its output once it owns the selection, and serves until its
// input ends: the process's exit status.
//
// As a drag source (`dropOnto` a window), it owns "XdndSelection" and drags its flavour onto
// the window's point `at` (in the window's coordinates) over X's drop protocol (XDND): the drag
// enters, moves there, and drops once the window accepts it ("dropped" on its output; "refused"
// when it does not); the window's answer to the drop comes as "finished 1" (taken) or
// "finished 0".
struct HandOwner {
    QByteArray type;
    QByteArray bytes;
    qint64 announced = 0;
    qint64 part = 0;
    int pauseMs = 0;
    bool silent = false;
    int flavours = 0;
    int retakeMs = 0;
    bool held = false;
    uint32_t dropOnto = 0;
    int atX = 0;
    int atY = 0;
};

// How it serves, read from the arguments from `first` on: "increments <announced bytes> <part
// bytes> <pause ms>", "silent <pause ms>", "flavours <flavours announced> <retake ms>", "held",
// or none (at once); false when they say nothing of these.
bool readHow(HandOwner &owner, int argc, char **argv, int first);

int serveByHand(const HandOwner &owner);
