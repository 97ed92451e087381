#pragma once

#include <QByteArray>

// An owner of the clipboard that serves it over the X protocol itself, to behave as a careless
// or slow program does: every request of its flavour is answered in increments (INCR) that
// announce `announced` bytes and hand over `bytes` in parts of `part` bytes, `pauseMs` apart,
// then an empty increment (an owner that ends early announces more than it sends). With
// `silent` it never answers a request of its flavour (it says "asked" on its output) but changes
// another property of the requestor's window every `pauseMs`. With `flavours` it announces that
// many flavours (its own, TARGETS, and made-up ones) and, with `retakeMs`, takes the clipboard
// again every `retakeMs` (from another window of its own each time, as a new owner). It says
// "ready" on its output once it owns the clipboard, and serves until its input ends: the
// process's exit status.
struct HandOwner {
    QByteArray type;
    QByteArray bytes;
    qint64 announced = 0;
    qint64 part = 0;
    int pauseMs = 0;
    bool silent = false;
    int flavours = 0;
    int retakeMs = 0;
};

int serveByHand(const HandOwner &owner);
