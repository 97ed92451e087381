#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

namespace platform {

class ClipboardTransfer;

// The flavours another program offers on the X display's clipboard, as it announced them: asked
// of it when it takes the clipboard (and when this object starts) through a transfer on a
// thread of its own, within the transfer's bound, and never on the thread that wants them. An
// owner that stops answering only leaves them unknown; nothing waits for it.
class AnnouncedFlavours : public QObject {
public:
    explicit AnnouncedFlavours(QObject *parent = nullptr);
    ~AnnouncedFlavours() override;
    AnnouncedFlavours(const AnnouncedFlavours &) = delete;
    AnnouncedFlavours &operator=(const AnnouncedFlavours &) = delete;

    // Whether another program holds the clipboard of an X display: what it holds comes then
    // only through a transfer. (This program's own clipboard, and the clipboard of a platform
    // that is not X, are read at once.)
    static bool heldByAnotherProgram();
    // The flavours' names ("image/png", "UTF8_STRING", ...) the owner announced; none until its
    // answer has come, and none when it gave none.
    QStringList names() const { return names_; }

private:
    void ask();
    void take();

    std::unique_ptr<ClipboardTransfer> asking_;
    QStringList names_;
};

} // namespace platform
