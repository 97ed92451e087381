#include "editor/kept_text.h"

#include "platform/files.h"
#include "platform/text_files.h"
#include "richtext/model/document_snapshot.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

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
    auto preparation = std::make_shared<SnapshotPreparation>();
    return {[document, preparation]() -> MakeText {
                auto snapshot = std::make_shared<const DocumentSnapshot>(document());
                preparation->restart();
                return [snapshot] { return snapshot->xml(); };
            },
            [document, preparation] { return preparation->copyMore(document(), StepBudget); },
            [preparation] { preparation->restart(); }};
}

KeptText::~KeptText()
{
    writer_.waitForDone();
}

void KeptText::changed()
{
    unsaved_ = true;
    pause_.start();
    if (!longest_.isActive())
        longest_.start();
}

int KeptText::writeDueInMs() const
{
    if (!pause_.isActive())
        return -1;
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
    writer_.waitForDone();
    releaseWritten();
    if (!unsaved_)
        return;
    latest_ = taking_.take();
    platform::writeBinaryFile(path(), latest_().toUtf8());
}

void KeptText::discard()
{
    unsaved_ = false;
    stopDelays();
    releaseWritten();
    latest_ = nullptr;
    if (taking_.forget)
        taking_.forget();
    writer_.start([file = path()] { platform::deleteFile(file); });
}

QString KeptText::path()
{
    return platform::childPath(platform::programFolder(), QStringLiteral("Ungesicherter Text.xml"));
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
    platform::deleteFile(path());
}

QString KeptText::setAside()
{
    for (int number = 1; number < 1000; ++number) {
        const QString name = number == 1 ? QStringLiteral("Ungesicherter Text (nicht geöffnet).xml")
                                         : QStringLiteral("Ungesicherter Text (nicht geöffnet) %1.xml").arg(number);
        const QString target = platform::childPath(platform::programFolder(), name);
        if (!QFileInfo::exists(target))
            return platform::renameFile(path(), target) ? name : QString();
    }
    return {};
}

void KeptText::writeInBackground()
{
    stopDelays();
    if (taking_.prepare && !taking_.prepare()) {
        nextStep_.start();
        return;
    }
    takeAndHandOver();
}

void KeptText::takeAndHandOver()
{
    releaseWritten();
    latest_ = taking_.take();
    const MakeText &make = handedOver_.emplace_back(latest_);
    writer_.start([this, &make, file = path()] {
        platform::writeBinaryFile(file, make().toUtf8());
        ++written_;
    });
}

void KeptText::releaseWritten()
{
    for (int done = written_.exchange(0); done > 0; --done)
        handedOver_.pop_front();
}
