#include "editor/kept_text.h"

#include "platform/files.h"
#include "platform/text_files.h"

#include <QFileInfo>

KeptText::KeptText(std::function<QString()> documentXml, QObject *parent)
    : QObject(parent), documentXml_(std::move(documentXml))
{
    writer_.setMaxThreadCount(1);
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    connect(&delay_, &QTimer::timeout, this, &KeptText::writeInBackground);
}

KeptText::~KeptText()
{
    writer_.waitForDone();
}

void KeptText::changed()
{
    unsaved_ = true;
    if (!delay_.isActive())
        delay_.start();
}

void KeptText::writeNow()
{
    delay_.stop();
    writer_.waitForDone();
    if (unsaved_)
        platform::writeBinaryFile(path(), documentXml_().toUtf8());
}

void KeptText::discard()
{
    unsaved_ = false;
    delay_.stop();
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
    writer_.start([bytes = documentXml_().toUtf8(), file = path()] { platform::writeBinaryFile(file, bytes); });
}
