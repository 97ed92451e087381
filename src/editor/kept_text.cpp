/*
 * Changes start two timers, and the first to run out leads through writeInBackground, which
 * repeats preparing steps until the text is cheap to take, to takeAndHandOver. That queues the
 * text for a pool of one thread, which writes it to the first place accepting it and reports the
 * outcome back to this object's thread. Texts carry numbers, and only the one equal to `newest_`
 * is written, so older ones still queued lapse. The writer merely counts the texts it has
 * finished; releaseWritten frees them in this thread.
 */
#include "editor/kept_text.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/freed_memory.h"
#include "richtext/model/document_snapshot.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

void removeFiles(const QStringList &files)
{
    for (const QString &file : files) {
        if (QFileInfo(file).isFile())
            platform::deleteFile(file);
    }
}

} // namespace

KeptText::KeptText(Taking taking, QObject *parent, KeptTextDelays delays)
    : QObject(parent), taking_(std::move(taking))
{
    nextStep_.setSingleShot(true);
    nextStep_.setInterval(0);   // after the input waiting, in a pass of its own
    connect(&nextStep_, &QTimer::timeout, this, &KeptText::writeInBackground);
    writer_.setMaxThreadCount(1);
    for (auto [timer, interval] : {std::pair{&pause_, delays.pause}, std::pair{&longest_, delays.longest}}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);   // a long coarse timer would round to seconds
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, &KeptText::writeInBackground);
    }
}

KeptText::Taking KeptText::snapshotOf(std::function<const FTDocument &()> document)
{
    // The three functions share one preparation, so what the steps made ahead is there when the
    // text is taken.
    auto preparation = std::make_shared<SnapshotPreparation>();
    return {[document, preparation]() -> MakeText {
                auto snapshot = std::make_shared<const DocumentSnapshot>(document(), preparation->takeWhole(document()));
                preparation->restart();
                // What is handed out holds the snapshot and not the document, so the writer's
                // thread can use it while editing goes on.
                return [snapshot](const platform::ByteChunks::Take &take) { return snapshot->handOn(take); };
            },
            [document, preparation] { return preparation->copyMore(document(), StepBudget); },
            [preparation] { preparation->restart(); }};
}

KeptText::~KeptText()
{
    // The queued work uses this object's members, so it must be finished before they are
    // destroyed.
    writer_.waitForDone();
}

void KeptText::changed()
{
    unsaved_ = true;
    changedSinceTaken_ = true;
    pause_.start();
    // A running timer is left alone: with a change each second the pause of 2 seconds never ends,
    // yet this one still runs out 30 seconds after the first change.
    if (!longest_.isActive())
        longest_.start();
}

int KeptText::writeDueInMs() const
{
    if (!pause_.isActive())
        return -1;
    // Both timers are started and stopped together, so the longer one runs here too; with 1500 and
    // 400 ms left the answer is 400.
    return std::min(pause_.remainingTime(), longest_.remainingTime());
}

void KeptText::stopDelays()
{
    pause_.stop();
    longest_.stop();
    nextStep_.stop();
}

void KeptText::writeNow()
{
    stopDelays();
    // Without a change since the last taking, a queued text is the current one and must still be
    // written, so it is not passed over.
    if (unsaved_ && changedSinceTaken_)
        passOverQueuedTexts();   // the text taken now is newer than all of them
    // Once the pool is idle, the write below cannot meet another one on the same files.
    writer_.waitForDone();
    releaseWritten();
    if (!unsaved_ || !changedSinceTaken_)
        return;
    latest_ = taking_.take();
    changedSinceTaken_ = false;
    writeToFirstPlace(places(), latest_);   // the program ends: nobody is there to be told
}

void KeptText::discard()
{
    unsaved_ = false;
    changedSinceTaken_ = false;
    stopDelays();
    releaseWritten();
    latest_ = nullptr;
    // A write already begun cannot be called back; the removal queued below runs after it on the
    // same thread and takes its file away too.
    passOverQueuedTexts();
    if (taking_.forget)
        taking_.forget();
    writer_.start([files = places()] { removeFiles(files); });
}

void KeptText::holdsItAlready()
{
    stopDelays();
    // Unsaved but not changed since taken is the state in which writeNow returns without writing.
    unsaved_ = true;
    changedSinceTaken_ = false;
}

void KeptText::passOverQueuedTexts()
{
    // The new number belongs to the text handed over next. After discard no text has it, so
    // nothing still queued is written.
    newest_ = ++handedOverCount_;
}

QStringList KeptText::places()
{
    const QString inProgramFolder = platform::childPath(platform::programFolder(), QStringLiteral("Ungesicherter Text.xml"));
    const QString inHomeFolder = platform::childPath(platform::homeFolder(), QStringLiteral("Ungesicherter Text (Velorin).xml"));
    return {inProgramFolder, inHomeFolder};
}

QString KeptText::path()
{
    const QStringList files = places();
    QString newest = files.first();
    for (const QString &file : files) {
        const QFileInfo info(file);
        // An existing file beats a missing one, then the later one wins; at equal times the place
        // tried earlier stays.
        if (info.isFile() && (!QFileInfo(newest).isFile() || info.lastModified() > QFileInfo(newest).lastModified()))
            newest = file;
    }
    return newest;
}

std::optional<QDateTime> KeptText::keptAt()
{
    const QFileInfo file(path());
    if (!file.isFile())
        return std::nullopt;
    return file.lastModified();
}

void KeptText::remove()
{
    removeFiles(places());
}

QString KeptText::setAside(const QString &file)
{
    const QFileInfo kept(file);
    const QString stem = kept.completeBaseName() + QStringLiteral(" (nicht geöffnet)");
    // The first name tried has no number, the next ends in " 2", and so on up to 999; when all are
    // taken the file stays where it is.
    for (int number = 1; number < 1000; ++number) {
        const QString name = number == 1 ? stem + QStringLiteral(".xml") : QStringLiteral("%1 %2.xml").arg(stem).arg(number);
        const QString target = platform::childPath(kept.path(), name);
        if (!QFileInfo::exists(target))
            return platform::renameFile(file, target) ? target : QString();
    }
    return {};
}

bool KeptText::inHomeFolder(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    // When both places are in one folder, it counts as the program folder.
    return folder != QFileInfo(places().first()).absolutePath() && folder == QFileInfo(places().last()).absolutePath();
}

void KeptText::writeInBackground()
{
    // The timer that did not run out is stopped too, or it would start a second write of the same
    // text.
    stopDelays();
    if (taking_.prepare && !taking_.prepare()) {
        // Changes made between the steps are included, since the text is taken only after the last
        // step.
        nextStep_.start();
        return;
    }
    takeAndHandOver();
}

void KeptText::takeAndHandOver()
{
    releaseWritten();
    latest_ = taking_.take();
    changedSinceTaken_ = false;
    passOverQueuedTexts();
    // Adding at the end of a deque and removing from its front leave references to the other
    // elements valid, so the writer can hold this one until it is counted as done.
    const MakeText &make = handedOver_.emplace_back(latest_);
    writer_.start([this, &make, number = newest_.load(), files = places()] {
        // A text handed over later makes this one old before it is begun: only the newest is written.
        if (number == newest_) {
            const Written written = writeToFirstPlace(files, make);
            // Queued, so the message is shown in this object's thread and not in the writer's.
            QMetaObject::invokeMethod(this, [this, written] { tellRefusal(written); }, Qt::QueuedConnection);
        }
        // Counted last, when `make` is no longer used, and also for a text passed over; otherwise
        // the count would not match the front of the deque.
        ++written_;
    });
}

KeptText::Written KeptText::writeToFirstPlace(const QStringList &files, const MakeText &make)
{
    Written written;
    for (const QString &file : files) {
        platform::WriteFailure failure = platform::WriteFailure::None;
        if (platform::writeBinaryFile(file, make, &failure)) {
            written.file = file;
            break;
        }
        written.refusedBy << file;
        written.refusals << failure;
    }
    platform::returnFreedMemory();
    // When no place took the text, the older copies stay. They are removed only after a new one is
    // written, so a failed write does not cost the last copy.
    if (written.file.isEmpty())
        return written;
    // Older copies elsewhere go, so that the next start offers this one only.
    QStringList older = files;
    older.removeAll(written.file);
    removeFiles(older);
    return written;
}

void KeptText::tellRefusal(const Written &written)
{
    if (written == lastOutcome_)
        return;
    // A success is stored as well, which makes the same refusal count as new after it.
    lastOutcome_ = written;
    if (written.refusedBy.isEmpty())
        return;
    QStringList folders;
    QStringList reasons;
    for (qsizetype i = 0; i < written.refusedBy.size(); ++i) {
        folders << QDir::toNativeSeparators(QFileInfo(written.refusedBy[i]).absolutePath());
        const QString reason = platform::writeFailureText(written.refusals[i], written.refusedBy[i]);
        // Two folders refusing for the same reason give one sentence.
        if (!reasons.contains(reason))
            reasons << reason;
    }
    const QString where = folders.size() == 1
                              ? QStringLiteral("nicht im Ordner „%1“").arg(folders.first())
                              : QStringLiteral("weder im Ordner „%1“ noch im Ordner „%2“").arg(folders.first(), folders.last());
    reasons << (written.file.isEmpty()
                    ? QStringLiteral("Er kann auch an keinem anderen Ort aufbewahrt werden; bitte den Text speichern.")
                    : QStringLiteral("Er wird stattdessen als „%1“ aufbewahrt und beim nächsten Start angeboten.")
                          .arg(QDir::toNativeSeparators(written.file)));
    platform::dialogs().notice(QStringLiteral("Der ungesicherte Text kann %1 aufbewahrt werden.").arg(where),
                               reasons.join(QLatin1Char(' ')));
}

void KeptText::releaseWritten()
{
    // Reading and resetting in one step loses no text the writer finishes meanwhile. One thread
    // finishes them in order, so with two of three done the two at the front go.
    for (int done = written_.exchange(0); done > 0; --done)
        handedOver_.pop_front();
}
