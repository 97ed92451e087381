#pragma once

#include "platform/text_files.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>

class FTDocument;

// How long a kept copy waits: for a pause in the changes, and at most since the first change
// not yet written, so that typing without a pause still gets a fresh copy.
struct KeptTextDelays {
    std::chrono::milliseconds pause{2000};
    std::chrono::milliseconds longest{30000};
};

// The editor's unsaved text kept in a file of the program folder, so that an end the program
// cannot ask about (a logout, a shutdown, a crash) loses nothing: refreshed in a pause of the
// typing, not on every key, written atomically on a thread of its own, removed when the text
// is saved or given up, and offered at the next start. The editor's thread only takes the
// text (cheaply, see DocumentSnapshot), after preparing it in steps short enough for a key
// to wait no longer than a frame; the writer's thread makes the file of it. A text the
// program folder does not take goes to the user's home folder instead; each new refusal is
// said once, beside the text, without taking the keys from it.
class KeptText : public QObject {
public:
    // Makes the text to keep in the writer's thread, handing its bytes on in order as it makes
    // them (they are joined only in the file), and answers false as soon as `take` answers
    // false: it must read nothing the editor changes.
    using MakeText = std::function<bool(const platform::ByteChunks::Take &take)>;
    // How the editor's thread takes the text: `take` takes it and answers what makes it;
    // `prepare` (may be empty) does a step of the work that makes taking it cheap, no longer
    // than `StepBudget`, and answers whether taking it is cheap now; `forget` (may be empty)
    // lets go of what the steps made (the text is saved or given up).
    struct Taking {
        std::function<MakeText()> take;
        std::function<bool()> prepare;
        std::function<void()> forget;
    };
    static constexpr std::chrono::microseconds StepBudget{4000};

    explicit KeptText(Taking taking, QObject *parent = nullptr, KeptTextDelays delays = {});
    explicit KeptText(std::function<MakeText()> take, QObject *parent = nullptr, KeptTextDelays delays = {})
        : KeptText(Taking{std::move(take), nullptr, nullptr}, parent, delays)
    {
    }
    // What the editor takes: a snapshot of the document `document` answers, its XML (UTF-8)
    // made of it, its paragraphs' XML made ahead in steps.
    static Taking snapshotOf(std::function<const FTDocument &()> document);
    ~KeptText() override;   // waits for a write under way
    KeptText(const KeptText &) = delete;
    KeptText &operator=(const KeptText &) = delete;

    // The text changed: it is written a moment later.
    void changed();
    // Writes the changed text at once, to the first place that takes it, and returns when it
    // is on disk (the program ends). A text already handed to the writer's thread and not
    // changed since is not written twice.
    void writeNow();
    // The text is saved or given up: no kept text remains.
    void discard();
    // The text is unsaved, and the kept file holds it as it is (it was opened from there):
    // nothing is written, in the background or when the program ends, until it changes.
    void holdsItAlready();
    // The text is set aside while a file is read in its place: nothing is written in the
    // background until it changes again (it is back) or the program ends (writeNow).
    void holdBack() { stopDelays(); }

    // The files a kept text is written to, document XML, in the order tried: the program
    // folder's, then the one in the user's home folder.
    static QStringList places();
    // The kept text to offer: of the places' files the one written last; the program folder's
    // file when there is none.
    static QString path();
    // When the kept text was written; none when there is none.
    static std::optional<QDateTime> keptAt();
    // Removes a kept text (the user discarded it at the start).
    static void remove();
    // Moves the kept text `file` (one of the places' files) that could not be opened to a name
    // of its own in its folder, where no later kept text overwrites it; answers the file it
    // became, empty when it could not move.
    static QString setAside(const QString &file);
    // Whether a file lies in the user's home folder rather than in the program folder.
    static bool inHomeFolder(const QString &file);

    // Milliseconds until the next copy is written; -1 when none is due.
    int writeDueInMs() const;

    // Takes the text and hands it to the writer's thread, as a pause in the typing does: at
    // once when taking it is cheap, else after the steps that prepare it, each in a pass of
    // the event loop of its own.
    void writeInBackground();
    // Whether the text is being prepared in steps, to be taken when they are done.
    bool preparing() const { return nextStep_.isActive(); }

private:
    // Where a text went: the files tried that refused it, why each did, and the file that took
    // it (empty when none did).
    struct Written {
        QStringList refusedBy;
        QList<platform::WriteFailure> refusals;
        QString file;
        bool operator==(const Written &) const = default;
    };
    // Writes to the first of the files that takes the text and removes the older copies; then
    // gives the memory the writing freed back to the system, as a closed text does: kept for
    // the next write, it would stay the program's while the text is unsaved.
    static Written writeToFirstPlace(const QStringList &files, const MakeText &make);
    // Tells the user of a refusal that differs from the outcome of the write before, once:
    // a refusal that lasts is not said at every pause, one that comes back is said again.
    void tellRefusal(const Written &written);
    void stopDelays();
    // Lets the texts go that the writer's thread has done with (in this thread: what a text
    // holds was made here and is given up here).
    void releaseWritten();
    // Texts handed over earlier and not yet begun are passed over by the writer's thread.
    void passOverQueuedTexts();

    void takeAndHandOver();

    Taking taking_;
    bool unsaved_ = false;            // changed since it was last saved or given up
    bool changedSinceTaken_ = false;  // changed since the text was last taken
    Written lastOutcome_;   // of the last write in the background
    QTimer pause_;     // started again by each change
    QTimer longest_;   // since the first change not yet written
    QTimer nextStep_;  // the next step preparing the text to take
    std::deque<MakeText> handedOver_;   // to the writer's thread, in order, not yet let go
    std::atomic<int> written_{0};       // of those, how many the writer's thread is done with
    int handedOverCount_ = 0;           // numbers the texts handed over
    std::atomic<int> newest_{0};        // the number of the only text the writer's thread writes
    // The text taken last, held so that the next one shares what has not changed since.
    MakeText latest_;
    QThreadPool writer_;   // one thread: writes and the removal happen in the order asked
};
