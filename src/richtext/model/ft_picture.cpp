// The picture item: construction, renderings, sizes, measurement, cursor and hooks.
#include "richtext/model/ft_picture.h"

#include "platform/input_limits.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/picture_decoding.h"
#include "richtext/model/picture_surface.h"
#include "richtext/model/rich_text_control.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// `source` stretched over the whole of `target`.
void drawStretched(QImage &target, const QImage &source)
{
    // A null image on either side is skipped, so callers may pass a scaled picture that does not
    // exist.
    if (target.isNull() || source.isNull())
        return;
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, target.width(), target.height()), source,
                      QRectF(0, 0, source.width(), source.height()));
}

} // namespace

// With `inhibitUpdates`, markForUpdate does nothing during construction, so the document is not
// told of a picture that is only being copied. The flag is cleared afterwards, so later changes do
// report. A null picture throws from setPicture.
FTPicture::FTPicture(RichTextControl *control, const QImage &picture, bool assignId,
                     bool inhibitUpdates)
    : FTObject(control, assignId, ItemKind::picture)
{
    inhibitUpdates_ = inhibitUpdates;
    setPicture(picture);
    inhibitUpdates_ = false;
}

FTPicture::FTPicture(RichTextControl *control, std::shared_ptr<const platform::EncodedPicture> file, bool assignId)
    : FTObject(control, assignId, ItemKind::picture)
{
    keepFile(std::move(file));
}

// Takes the sizes from the encoded file without decoding it. `file` must not be null and its width
// not 0, as the slope divides by it. A 400 x 300 file at display scale 1.5 has a display size of
// 600 x 450, a current size of 400 x 300 and a slope of 0.75.
void FTPicture::keepFile(std::shared_ptr<const platform::EncodedPicture> file)
{
    // Has to be set first: displaySizeFor reaches pictureSize, which reads the size from file_.
    file_ = std::move(file);
    const QSize size = file_->size;
    slope_ = static_cast<double>(size.height()) / size.width();
    const QSize display = displaySizeFor(size);
    const double s = requireControl(*this).getDisplayScale();
    currentWidth_ = static_cast<int>(display.width() / s);
    currentHeight_ = static_cast<int>(display.height() / s);
}

FTPicture::~FTPicture() = default;

// A picture with a file shares that file with its copy, which starts undecoded; otherwise the copy
// is built from the original pixels with updates inhibited.
std::shared_ptr<FTObject> FTPicture::clone()
{
    auto copyItem = file_ ? std::make_shared<FTPicture>(parentControl, file_, true)
                          : std::make_shared<FTPicture>(parentControl, originalPicture_, true, true);
    copyItem->madeEncoding_ = madeEncoding_;
    copyItem->convertedGroup_ = convertedGroup_;
    copyItem->scaledWidthFactor_ = scaledWidthFactor_;
    copyItem->scaledHeightFactor_ = scaledHeightFactor_;
    copyItem->placeholder_ = placeholder_;
    copyItem->rtfKind_ = rtfKind_;
    copy(*copyItem);
    return copyItem;
}

// Answers from the file's stored size while no original pixels are held, so asking for the size
// does not decode.
QSize FTPicture::pictureSize() const
{
    return originalPicture_.isNull() && file_ ? file_->size : originalPicture_.size();
}

namespace {

// Multiplied in 64 bits: 50000 x 50000 is 2500000000, more than a 32-bit int holds.
qint64 area(const QSize &size) { return qint64(size.width()) * size.height(); }

// A rendering's size in pixels for the lengths, at least 3 x 3 as createNewPicture makes it.
QSize renderingSize(double width, double height)
{
    // Each side is cut to whole pixels and raised on its own: 120.9 x 1.5 gives 120 x 3.
    return QSize(std::max(static_cast<int>(width), 3), std::max(static_cast<int>(height), 3));
}

} // namespace

// Without a display_ the size is worked out from the lengths: a current width of 400, a factor of
// 0.5 and a display scale of 1.5 give 300 pixels.
QSize FTPicture::shownSize() const
{
    if (!display_.isNull())
        return getPicture().size();
    const double s = requireControl(*this).getDisplayScale();
    return renderingSize(currentWidth_ * scaledWidthFactor_ * s, currentHeight_ * scaledHeightFactor_ * s);
}

// The size to decode a file at; file_ must be set. Each side is bounded by the larger of the text
// area and the shown size, and a file within the bounds keeps its own size. A 4000 x 3000 file
// with bounds of 600 x 800 is decoded at 600 x 450.
QSize FTPicture::workingSize() const
{
    const QSize shown = shownSize();
    QSize bound = QSize(textAreaLimit(true), textAreaLimit(false)).expandedTo(shown);
    const QSize own = file_->size;
    if (own.width() <= bound.width() && own.height() <= bound.height())
        return own;
    // Keeping the ratio of a very thin picture can round a side to 0, which would leave no image.
    return own.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// True means there are pixels to draw from. False means either a placeholder, which is not tried
// again while the flag stands, or a decoding in the background whose pixels come later through
// takeDecoded.
bool FTPicture::decodeWithinBudget(bool onScreen)
{
    if (!display_.isNull())
        return true;
    if (!file_ || placeholder_)
        return false;
    const QSize working = workingSize();
    if (working_.size() == working)
        return true;
    // The budget is asked for the decoded pixels and the rendering made from them together.
    const qint64 pixels = area(working) + area(shownSize());
    FTDocument *document = parentControl ? parentControl->getDoc() : nullptr;
    // A copy of a picture the text holds decoded at this size shares its pixels.
    QImage twin = document ? document->pictureBudget().decodedTwin(*this, working) : QImage();
    // Only a drawing on screen can wait for its pixels; with `onScreen` false the file is decoded
    // before this method returns. A twin makes decoding needless, so it is looked for first.
    if (twin.isNull() && onScreen && decodesInBackground(working))
        return false;
    if (document && !document->pictureBudget().admit(*this, pixels)) {
        placeholder_ = true;
        return false;
    }
    if (!twin.isNull()) {
        working_ = std::move(twin);
        rendering_ = QImage();
        return true;
    }
    return holdDecoded(platform::decodePicture(*file_, platform::limits::PicturePixels, working));
}

// True tells the caller not to decode the picture itself: a decoding has been started, is already
// running, or was ruled out by setting the placeholder. The threshold looks at the file's full
// size, not at the smaller working size.
bool FTPicture::decodesInBackground(QSize working)
{
    FTDocument *document = parentControl ? parentControl->getDoc() : nullptr;
    // (A picture no shared pointer holds could not be found again when its pixels arrive.)
    if (!document || !parentControl->decodePicturesInBackground || area(file_->size) <= PictureDecoding::backgroundPixels
        || weak_from_this().expired())
        return false;
    // A picture larger than the whole budget could not be admitted later either, so no decoding is
    // started for it.
    if (area(working) + area(shownSize()) > document->pictureBudget().pixels())
        placeholder_ = true;
    else if (decodingAt_ != working)
        decodeInBackground(document->pictureDecoding(), working);
    return true;
}

// Starts a decoding before the picture is drawn, and answers true only when one was really
// started. A valid decodingAt_ means one is still running.
bool FTPicture::decodeAhead()
{
    if (!display_.isNull() || !file_ || placeholder_ || !working_.isNull() || decodingAt_.isValid())
        return false;
    // The placeholder is checked after the call because decodesInBackground may set it and still
    // answer true.
    return decodesInBackground(workingSize()) && !placeholder_;
}

void FTPicture::decodeInBackground(PictureDecoding &decoding, QSize working)
{
    // Recorded before the start, since takeDecoded accepts only pixels made for this size.
    decodingAt_ = working;
    // The callback holds the picture weakly: one deleted in the meantime is not kept alive, and
    // its pixels are dropped.
    const std::weak_ptr<FTObject> self = weak_from_this();
    decoding.start(file_, working, self, [self, working](QImage decoded) {
        if (const auto object = self.lock())
            static_cast<FTPicture &>(*object).takeDecoded(working, std::move(decoded));
    });
}

void FTPicture::takeDecoded(QSize working, QImage decoded)
{
    if (working != decodingAt_)
        return;   // asked for at another size since
    decodingAt_ = QSize();
    FTDocument *document = parentControl ? parentControl->getDoc() : nullptr;
    // The budget is asked when the pixels arrive, with the size shown by then. A refusal empties
    // the image, which holdDecoded turns into a placeholder.
    if (!decoded.isNull() && document && !document->pictureBudget().admit(*this, area(working) + area(shownSize())))
        decoded = QImage();
    holdDecoded(std::move(decoded));
    // Told after a failure too, since the picture then changes from waiting to a placeholder.
    if (parentControl)
        parentControl->pictureDecoded();
}

// The single place where decoded pixels are taken in or a failed decoding becomes a placeholder.
// The old rendering goes because it was made from earlier pixels.
bool FTPicture::holdDecoded(QImage decoded)
{
    if (decoded.isNull()) {
        placeholder_ = true;
        return false;
    }
    ++decodings_;
    working_ = std::move(decoded);
    PictureSurface::setPointResolution(working_);
    rendering_ = QImage();
    return true;
}

bool FTPicture::hasSameBytes(const FTPicture &other) const
{
    if (!file_ || !other.file_)
        return false;
    const QByteArray &mine = file_->bytes;
    const QByteArray &theirs = other.file_->bytes;
    // Copies share one file, so equal pointers settle the matter by size alone, without walking
    // the bytes. Pictures without a file never count as the same.
    return mine.constData() == theirs.constData() ? mine.size() == theirs.size() : mine == theirs;
}

// Keeps one rendering, made again when another size is asked for. working_ must hold pixels, so
// decodeWithinBudget comes first; the reference shows the new rendering after a later call.
const QImage &FTPicture::renderingAt(const QSize &pixels)
{
    if (rendering_.size() != pixels) {
        rendering_ = working_.size() == pixels ? working_
                                               : working_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ++renderingsMade_;
    }
    return rendering_;
}

// Only a picture with a file can get its pixels back by decoding again; for others this does
// nothing.
void FTPicture::releaseDecodedPixels()
{
    if (!file_)
        return;
    working_ = QImage();
    rendering_ = QImage();
}

QImage FTPicture::decodedFile() const
{
    return file_ ? platform::decodePicture(*file_, platform::limits::PicturePixels) : QImage();
}

// For a picture held as a file this decodes at full size on each call and keeps nothing, so
// callers should hold on to the result.
QImage FTPicture::getOriginalPicture() const
{
    return originalPicture_.isNull() && file_ ? decodedFile() : originalPicture_;
}

void FTPicture::dump(QStringList &lines) const
{
    lines.append(QStringLiteral("Picture"));
    lines.append(QString());
    FTObject::dump(lines);
    lines.append(QString());
}

QImage FTPicture::createNewPicture(int width, int height, int depth)
{
    (void)depth;   // every picture of the model is 32 bits deep
    // A new QImage has undefined pixels, hence the white fill; sides below 3 are raised to 3.
    QImage picture(std::max(width, 3), std::max(height, 3), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    PictureSurface::setPointResolution(picture);
    return picture;
}

// Answers 0 without a document, in which case workingSize is bounded by the shown size alone.
int FTPicture::textAreaLimit(bool width) const
{
    const RichTextControl &control = requireControl(*this);
    FTDocument *document = control.getDoc();
    if (!document)
        return 0;
    const double inches = width ? document->getMarginWidth() : document->getMarginHeight();
    return static_cast<int>(FTUtilities::getScaledLength(inches, control.getDisplayScale(), 72));
}

void FTPicture::setPicture(const QImage &picture)
{
    // Checked before anything changes, so a refused picture leaves the old one in place.
    if (picture.isNull())
        throw FTNullObjectError();
    file_.reset();
    rtfKind_.clear();
    placeholder_ = false;
    originalPicture_ = picture.convertToFormat(QImage::Format_ARGB32);
    PictureSurface::setPointResolution(originalPicture_);
    // Comes before the drawing, since this is where display_ gets its size, and before the current
    // lengths, which are taken from display_.
    adjustDisplay(picture);
    drawStretched(display_, originalPicture_);
    markForUpdate();
    const double s = requireControl(*this).getDisplayScale();
    currentWidth_ = static_cast<int>(display_.width() / s);
    currentHeight_ = static_cast<int>(display_.height() / s);
}

QSize FTPicture::displaySizeFor(const QSize &picture) const
{
    const double s = requireControl(*this).getDisplayScale();
    int width = static_cast<int>(picture.width() * s);
    int height = static_cast<int>(picture.height() * s);
    // Only the least size applies here: a picture is fitted to the text area when it goes into
    // a document, and by its paragraph when the view changes.
    checkDimensions(width, height, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), true);
    return renderingSize(width, height);
}

// A remade display_ is blank until the caller draws into it, and a scaled picture made for the old
// one is dropped. The picture's width must not be 0.
void FTPicture::adjustDisplay(const QImage &picture)
{
    slope_ = static_cast<double>(picture.height()) / picture.width();
    const QSize size = displaySizeFor(picture.size());
    if (display_.isNull() || display_.size() != size) {
        display_ = createNewPicture(size.width(), size.height(), 32);
        resetScaled();
    }
}

// Taken from the real pixel sizes, cutting included: a scaled width of 300 over a display width of
// 400 gives 0.75. Without a scaled picture both factors are 1.
void FTPicture::calculateScaleFactor()
{
    if (!scaledPicture_.isNull() && !display_.isNull()) {
        scaledWidthFactor_ = static_cast<double>(scaledPicture_.width()) / display_.width();
        scaledHeightFactor_ = static_cast<double>(scaledPicture_.height()) / display_.height();
    } else {
        scaledWidthFactor_ = 1.0;
        scaledHeightFactor_ = 1.0;
    }
}

void FTPicture::resetScaled()
{
    // Emptied first, so that the calculation that follows answers factors of 1.
    scaledPicture_ = QImage();
    calculateScaleFactor();
}

// Both images are drawn anew from the original, so repeated scale changes do not add up to a blur.
// The current lengths and factors stay as they are; only the pixels follow the scale.
void FTPicture::Event_ScaleChanged()
{
    if (display_.isNull() && file_)
        return;   // rendered at the new scale when drawn
    const double s = requireControl(*this).getDisplayScale();
    display_ = createNewPicture(static_cast<int>(currentWidth_ * s),
                                static_cast<int>(currentHeight_ * s), 32);
    drawStretched(display_, originalPicture_);
    if (!scaledPicture_.isNull()) {
        scaledPicture_ = createNewPicture(
            static_cast<int>(currentWidth_ * scaledWidthFactor_ * s),
            static_cast<int>(currentHeight_ * scaledHeightFactor_ * s), 32);
        drawStretched(scaledPicture_, originalPicture_);
    }
    QImage &shown = scaledPicture_.isNull() ? display_ : scaledPicture_;
    PictureSurface surface(shown);
    ScaleChanged(surface.graphics());
}

void FTPicture::scalePicture(double factor)
{
    if (file_) {
        // A picture read from a file keeps its file and is shown at the new size.
        setPictureSize(static_cast<int>(factor * currentWidth_ * scaledWidthFactor_),
                       static_cast<int>(factor * currentHeight_ * scaledHeightFactor_));
        return;
    }
    const int width = static_cast<int>(factor * display_.width());
    const int height = static_cast<int>(factor * display_.height());
    // At least one pixel a side, as an empty image would be null and setPicture would throw.
    QImage stretched(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32);
    stretched.fill(Qt::white);
    drawStretched(stretched, display_);
    // The stretched pixels become the new original, so detail lost in shrinking does not come
    // back.
    setPicture(stretched);
}

double FTPicture::Event_Width(double scale, double x)
{
    (void)x;
    // Measured from lengths, not pixels, so a picture not yet decoded can be laid out too.
    return currentWidth_ * scaledWidthFactor_ * scale;
}

double FTPicture::Event_PartialWidth(int first, int last, double scale, double x)
{
    (void)first;
    (void)last;
    // A picture is not divisible, so a part of it is as wide as the whole.
    return Event_Width(scale, x);
}

// descent_ is added once here and twice in Event_Height, without scaling: a height of 100 and a
// descent of 2 give an ascent of 102 and a height of 104, leaving 2 below the baseline.
double FTPicture::Event_Ascent(double scale)
{
    return currentHeight_ * scaledHeightFactor_ * scale + descent_;
}

double FTPicture::Event_Height(double scale)
{
    return currentHeight_ * scaledHeightFactor_ * scale + 2 * descent_;
}

void FTPicture::markForUpdate()
{
    if (inhibitUpdates_)
        return;
    // The encodings were made for the picture before the change and would otherwise be written out
    // again.
    madeEncoding_.clear();
    convertedGroup_ = {};
    needsUpdate_ = true;
    if (FTDocument *document = parentControl ? parentControl->getDoc() : nullptr)
        document->restartUpdateData();
}

void FTPicture::checkDimensions(int &width, int &height, int maxW, int maxH,
                                bool keepRatio) const
{
    // A limit of 0 or less leaves the size as it is.
    if (maxW <= 0 || maxH <= 0)
        return;
    if (keepRatio) {
        const int ow = std::max(pictureSize().width(), 1);
        const int oh = std::max(pictureSize().height(), 1);
        if (width < 3 || height < 3) {
            if (height < width) {
                width = 3;
                height = static_cast<int>(3.0 * oh / ow);
            } else {
                height = 3;
                width = static_cast<int>(3.0 * ow / oh);
            }
        } else if (width >= maxW) {
            // The side at its limit takes the limit and the other follows from the slope: at 0.75
            // and a maxW of 600, 800 x 600 becomes 600 x 450.
            width = maxW;
            height = static_cast<int>(std::round(slope_ * maxW));
        } else if (height >= maxH) {
            height = maxH;
            width = static_cast<int>(std::round(maxH / slope_));
        }
        return;
    }
    // Without the ratio each side is held in its range alone: 1000 x 2 within 600 x 800 becomes
    // 600 x 3.
    width = width < 3 ? 3 : std::min(width, maxW);
    height = height < 3 ? 3 : std::min(height, maxH);
}

// Width and height are lengths at scale 1. An undecoded file only gets new factors; a picture with
// a display_ gets a scaled image drawn from it.
void FTPicture::setPictureSize(int width, int height)
{
    const double s = requireControl(*this).getDisplayScale();
    if (display_.isNull() && file_) {
        // Not decoded: the sizes the renderings are made with when it is drawn.
        const QSize display = renderingSize(currentWidth_ * s, currentHeight_ * s);
        const QSize scaled = renderingSize(s * width, s * height);
        // With current lengths of 400 x 300 at scale 1.5, asking for 200 x 150 compares 300 x 225
        // with 600 x 450 and gives factors of 0.5.
        scaledWidthFactor_ = static_cast<double>(scaled.width()) / display.width();
        scaledHeightFactor_ = static_cast<double>(scaled.height()) / display.height();
        if (scaled == display)
            slope_ = static_cast<double>(file_->size.height()) / file_->size.width();
        else if (width != 0)
            slope_ = static_cast<double>(height) / width;
        markForUpdate();
        return;
    }
    if (display_.width() == s * width && display_.height() == s * height) {
        resetScaled();
        adjustDisplay(originalPicture_);
    } else {
        scaledPicture_ = createNewPicture(static_cast<int>(s * width),
                                          static_cast<int>(s * height), 32);
        // Needs the new scaledPicture_, whose size it compares with display_.
        calculateScaleFactor();
        drawStretched(scaledPicture_, display_);
        if (width != 0)
            slope_ = static_cast<double>(height) / width;
    }
    markForUpdate();
}

void FTPicture::resetSize()
{
    // The picture's own pixel size serves as its length at scale 1; a file need not be decoded for
    // it.
    setPictureSize(pictureSize().width(), pictureSize().height());
}

void FTPicture::getCurrentSize(int &width, int &height) const
{
    // The Width and Height answers at scale 1.
    width = static_cast<int>(currentWidth_ * scaledWidthFactor_);
    // The descents are included in the height, so handing it back to setPictureSize would enlarge
    // the picture by them.
    height = static_cast<int>(currentHeight_ * scaledHeightFactor_ + 2 * descent_);
}

int FTPicture::getPictureHeight() const
{
    // In pixels at the display scale and without the descents, unlike the height from
    // getCurrentSize.
    return static_cast<int>(currentHeight_ * scaledHeightFactor_
                            * requireControl(*this).getDisplayScale());
}

// The new value is worked out here from the present state; codes other than 0, 3 and 4 change
// nothing.
void FTPicture::changeStyle(int code)
{
    // Underline and strike-through toggle; plain clears both and makes the text black.
    if (code == 3)
        FTObject::changeStyle(code, !underline);
    else if (code == 4)
        FTObject::changeStyle(code, !strikeThrough);
    else if (code == 0)
        FTObject::changeStyle(code, false);
}

void FTPicture::setCursor(int cursor)
{
    RichTextControl &control = requireControl(*this);
    // When the control already shows this cursor, currentCursor_ is left alone too.
    if (control.getMouseCursor() == cursor)
        return;
    control.setMouseCursor(cursor);
    currentCursor_ = cursor;
}

bool FTPicture::callMouseWheel(int x, int y, int deltaX, int deltaY)
{
    (void)x;
    (void)y;
    (void)deltaX;
    (void)deltaY;
    return false;
}

void FTPicture::callPaint(platform::Graphics &g, bool printing, double scale)
{
    (void)g;
    (void)printing;
    (void)scale;
}

void FTPicture::callResize()
{
    // Fills the scaled image at the size it already has; it does not change that size.
    drawStretched(scaledPicture_, display_);
}

void FTPicture::callResized()
{
    // An undecoded file has no scaled image, so there is nothing to redraw and no update is
    // marked.
    if (scaledPicture_.isNull())
        return;
    callResize();
    markForUpdate();
}

void FTPicture::PaintBackground(platform::Graphics &, int, int, int, int, double, double, bool,
                                double)
{
}

void FTPicture::PaintForeground(platform::Graphics &, int, int, int, int, double, double, bool,
                                double)
{
}
