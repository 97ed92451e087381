#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>

// The editor's unsaved text kept in a file of the program folder, so that an end the program
// cannot ask about (a logout, a shutdown, a crash) loses nothing: refreshed a moment after
// changes (once for a run of them, not on every key), written atomically on a thread of its
// own away from the typing, removed when the text is saved or given up, and offered at the
// next start.
class KeptText : public QObject {
public:
    // `documentXml` gives the text to keep, read in the editor's thread.
    explicit KeptText(std::function<QString()> documentXml, QObject *parent = nullptr);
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

    static constexpr int kDelayMs = 2000;

private:
    void writeInBackground();

    std::function<QString()> documentXml_;
    bool unsaved_ = false;   // changed since it was last saved or given up
    QTimer delay_;
    QThreadPool writer_;   // one thread: writes and the removal happen in the order asked
};
