#include "platform/announced_flavours.h"

#include "platform/clipboard_transfer.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

namespace {

// The list of flavours is a few atoms; more is no answer to the question.
constexpr qint64 kFlavoursBytes = 64 * 1024;

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

AnnouncedFlavours::AnnouncedFlavours(QObject *parent) : QObject(parent)
{
    if (!onX())
        return;
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            ask();
    });
    ask();
}

AnnouncedFlavours::~AnnouncedFlavours() = default;

bool AnnouncedFlavours::heldByAnotherProgram()
{
    return onX() && !QGuiApplication::clipboard()->ownsClipboard();
}

void AnnouncedFlavours::ask()
{
    names_.clear();
    asking_.reset();   // an earlier question is given up: its answer is not heard, nor waited for
    if (!heldByAnotherProgram())
        return;
    asking_ = std::make_unique<ClipboardTransfer>(QByteArray(), "TARGETS", kFlavoursBytes);
    connect(asking_.get(), &ClipboardTransfer::finished, this, &AnnouncedFlavours::take, Qt::QueuedConnection);
    asking_->start();
}

void AnnouncedFlavours::take()
{
    if (!asking_ || asking_->outcome() == ClipboardTransfer::Outcome::Running)
        return;
    const std::unique_ptr<ClipboardTransfer> asked = std::move(asking_);
    names_ = QString::fromLatin1(asked->bytes()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace platform
