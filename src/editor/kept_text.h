#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// How long a kept copy waits: for a pause in the changes, and at most since the first change
// not yet written, so that typing without a pause still gets a fresh copy.
struct KeptTextDelays {
    std::chrono::milliseconds pause{2000};
    std::chrono::milliseconds longest{30000};
};

// The editor's unsaved text kept in a file of the program folder, so that an end the program
// cannot ask about (a logout, a shutdown, a crash) loses nothing: refreshed in a pause of the
// typing, not on every key (the text is read in the editor's thread, which takes time in a
// long text), written atomically on a thread of its own, removed when the text is saved or
// given up, and offered at the next start.
class KeptText : public QObject {
public:
    // `documentXml` gives the text to keep, read in the editor's thread.
    explicit KeptText(std::function<QString()> documentXml, QObject *parent = nullptr, KeptTextDelays delays = {});
    ~KeptText() override;   // waits for a write under way
    KeptText(const KeptText &) = delete;
    KeptText &operator=(const KeptText &) = delete;

    // The text changed: it is written a moment later.
    void changed();
    // Writes the changed text at once and returns when it is on disk (the program ends).
    void writeNow();
    // The text is saved or given up: no kept text remains.
    void discard();

    // The file in the program folder, document XML.
    static QString path();
    // When the kept text was written; none when there is none.
    static std::optional<QDateTime> keptAt();
    // Removes a kept text (the user discarded it at the start).
    static void remove();

    // Milliseconds until the next copy is written; -1 when none is due.
    int writeDueInMs() const;

private:
    void writeInBackground();
    void stopDelays();

    std::function<QString()> documentXml_;
    bool unsaved_ = false;   // changed since it was last saved or given up
    QTimer pause_;     // started again by each change
    QTimer longest_;   // since the first change not yet written
    QThreadPool writer_;   // one thread: writes and the removal happen in the order asked
};
