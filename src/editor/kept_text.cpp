#include "editor/kept_text.h"

#include "platform/files.h"
#include "platform/text_files.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

KeptText::KeptText(std::function<QString()> documentXml, QObject *parent, KeptTextDelays delays)
    : QObject(parent), documentXml_(std::move(documentXml))
{
    writer_.setMaxThreadCount(1);
    for (auto [timer, interval] : {std::pair{&pause_, delays.pause}, std::pair{&longest_, delays.longest}}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);   // a long coarse timer would round to seconds
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, &KeptText::writeInBackground);
    }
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
}

void KeptText::writeNow()
{
    stopDelays();
    writer_.waitForDone();
    if (unsaved_)
        platform::writeBinaryFile(path(), documentXml_().toUtf8());
}

void KeptText::discard()
{
    unsaved_ = false;
    stopDelays();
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

void KeptText::writeInBackground()
{
    stopDelays();
    writer_.start([bytes = documentXml_().toUtf8(), file = path()] { platform::writeBinaryFile(file, bytes); });
}
