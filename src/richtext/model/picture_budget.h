#pragma once

#include <QImage>
#include <QtGlobal>

#include <memory>
#include <vector>

class FTObject;
class FTPicture;

// The pixels a document's pictures hold decoded at one time. A picture read from a file is
// decoded when it is first drawn; to make room for it, the pictures drawn longest ago let
// their pixels go (they decode again when drawn next). A picture larger than the whole
// budget is never decoded: it shows as a placeholder of its size.
class PictureBudget {
public:
    static constexpr qint64 defaultPixels = 64LL * 1024 * 1024;

    qint64 pixels() const { return pixels_; }
    void setPixels(qint64 pixels) { pixels_ = pixels; }
    // Room for `pixels` decoded pixels of the picture, made by releasing others; they take the
    // place of what the picture held before. False when they exceed the whole budget.
    bool admit(FTPicture &picture, qint64 pixels);
    // The pixels the admitted pictures still hold.
    qint64 used();
    // The pixels an admitted picture holds decoded from the same bytes as `picture`, at
    // `working`; a null image when none does. A copy of a picture (pasted, dropped, brought
    // back by an undo) shares them rather than decoding its bytes again.
    QImage decodedTwin(const FTPicture &picture, const QSize &working);
    // A number that grows with every drawing of a picture: which was drawn longest ago.
    quint64 nextDrawing() { return ++drawings_; }

private:
    struct Entry {
        std::weak_ptr<FTObject> picture;
        qint64 pixels = 0;
    };
    // Forgets the pictures gone or holding no pixels any more.
    void forgetReleased();

    std::vector<Entry> entries_;
    qint64 pixels_ = defaultPixels;
    quint64 drawings_ = 0;
};
