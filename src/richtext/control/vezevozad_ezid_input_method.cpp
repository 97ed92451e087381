#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/undo/recorded_edits.h"
#include "platform/graphics.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPainter>

#include <algorithm>

#include <cmath>
#include <cstdlib>

// Input methods. On X11 a dead key's or a compose sequence's result, and all text of an input
// method for Chinese or Japanese, arrives as an input-method event: its commit is typed as a
// key is (in place of the selection, one typing record with the keys around it, TextChanged);
// the text being composed is drawn at the caret over the text until it is committed or
// cancelled, and is never part of the document. The queries tell the input method where the
// caret is, in which font, and the paragraph around it, so its windows open at the caret; the
// control tells it when that changed. A click, a key or a focus change has the text being
// composed committed first.

namespace {

// The text at the caret's font, bold and italic on the surface, its size at the display scale.
void useCaretStyle(platform::Graphics &g, const FTStyleRun *run, const RichTextControl &control, double scale)
{
    g.setTextFont(run ? run->font() : control.getDefaultFont());
    g.setTextSize((run ? run->fontSize() : control.getDefaultFontSize()) * scale);
    g.setBold(run && run->bold);
    g.setItalic(run && run->italic);
}

} // namespace

void VezevozadEzid::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
    if (!doc_ || readOnly || inMouseDownEvent_) {
        preedit_.clear();
        return;
    }
    const QString commit = event->commitString();
    if (!commit.isEmpty() || event->replacementLength() > 0) {
        setVisibleCursorState(false);
        const bool previous = setInhibitUpdates(true);
        if (event->replacementLength() > 0) {
            // The method takes back text it gave before: that part of the caret's paragraph.
            const FTInsertionOffset caret = doc_->getInsertionOffset();
            const int length = doc_->getParagraph(caret.paragraph)->getLength();
            // Any range the method names is taken within the paragraph, without overflowing.
            const auto from = static_cast<int>(std::clamp<qint64>(qint64(caret.offset) + event->replacementStart(), 0, length));
            const auto to = static_cast<int>(std::clamp<qint64>(qint64(from) + event->replacementLength(), from, length));
            doc_->selectSegment(doc_->newInsertionOffset(caret.paragraph, from),
                                doc_->newInsertionOffset(caret.paragraph, to));
        }
        if (!commit.isEmpty()) {
            typeKey(commit);
        } else {
            RecordedEdits::deleteSelection(*undo_, QStringLiteral("Delete"));
            raiseTextChanged();
        }
        finishUserEdit(previous);
    }
    preedit_ = event->preeditString();
    QWidget::update();
}

void VezevozadEzid::commitPreedit()
{
    if (preedit_.isEmpty())
        return;
    QGuiApplication::inputMethod()->commit();
    dropPreedit();
}

void VezevozadEzid::dropPreedit()
{
    if (preedit_.isEmpty())
        return;
    preedit_.clear();
    QWidget::update();
}

VezevozadEzid::InputMethodCaret VezevozadEzid::inputMethodCaret() const
{
    const FTInsertionOffset caret = doc_->getInsertionOffset();
    InputMethodCaret answer{caretRectangle(), caret.paragraph, caret.offset, caret.offset};
    // A selection within the caret's paragraph: the caret at the end it holds, the anchor at
    // the other.
    FTInsertionOffset start;
    FTInsertionOffset end;
    if (doc_->isSelected()) {
        doc_->getSelectionRange(start, end);
        if (start.paragraph == caret.paragraph && end.paragraph == caret.paragraph) {
            const bool caretAtStart = doc_->getAnchor() == FTDocument::AnchorLeft;
            answer.position = caretAtStart ? start.offset : end.offset;
            answer.anchor = caretAtStart ? end.offset : start.offset;
        }
    }
    return answer;
}

void VezevozadEzid::tellInputMethodOfCaret()
{
    if (!doc_ || !hasFocus())
        return;
    const InputMethodCaret now = inputMethodCaret();
    if (now == toldCaret_)
        return;
    toldCaret_ = now;
    updateMicroFocus(Qt::ImQueryInput);
}

QVariant VezevozadEzid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (!doc_)
        return QWidget::inputMethodQuery(query);
    const FTInsertionOffset caret = doc_->getInsertionOffset();
    FTParagraph *paragraph = doc_->getParagraph(caret.paragraph);
    switch (query) {
    case Qt::ImEnabled:
        return !readOnly;
    case Qt::ImCursorRectangle:
        return caretRectangle();
    case Qt::ImFont:
        return caretFont();
    case Qt::ImSurroundingText:
        return paragraph ? paragraph->getText(true) : QString();
    case Qt::ImCursorPosition:
        return inputMethodCaret().position;
    case Qt::ImAnchorPosition:
        return inputMethodCaret().anchor;
    case Qt::ImCurrentSelection: {
        if (!doc_->isSelected())
            return QString();
        FTInsertionOffset start;
        FTInsertionOffset end;
        doc_->getSelectionRange(start, end);
        return doc_->getText(start, end);
    }
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

QRect VezevozadEzid::caretRectangle() const
{
    FTInsertionPoint *ip = doc_ ? doc_->getInsertionPoint() : nullptr;
    FTParagraphProxy *part = ip ? ip->getCurrentProxyParagraph() : nullptr;
    FTParagraph *paragraph = part ? part->getParent() : nullptr;
    if (!paragraph || paragraph->getLineCount() == 0)
        return {};
    // Where the part draws the caret (as its drawing does), in the coordinates of the picture
    // of its page (page view) or of the long page (the other views) ...
    const double s = displayScale_;
    double dx = 0;
    double dy = 0;
    double ascent = 0;
    double descent = 0;
    paragraph->getInsertionPoint(part->getLineStart(), *ip, dx, dy, ascent, descent);
    double left = (doc_->getLeftMarginWidth() + paragraph->getLeftMarginWidth()) * s + dx;
    double top = Mode == PageView ? pageViewPartTop(*part, s) : part->getYPosition() - std::abs(yDisplayPosition_);
    if (Mode != PageView)
        left += xDisplayPosition_;
    const double baseline = top + paragraph->getLine(part->getLineStart())->getAscent(s) + dy;
    // ... and that picture's place in the display, shrunk below zoom 1, the display one pixel
    // inside the control's border.
    const double shrink = scale_ < 1 ? scale_ : 1.0;
    const int originX = (Mode == SingleView ? 0 : xDisplayPosition_) + xDisplayAlignmentOffset + 1;
    int originY = 1;
    if (Mode == PageView) {
        const int stride = int(scale_ * doc_->getPageHeightLength() + doc_->getPageSpace());
        originY += part->getAbsolutePage() * stride + yDisplayPosition_;
    }
    const QPointF from(originX + left * shrink, originY + (baseline - ascent) * shrink);
    const QPointF to(originX + left * shrink + 1, originY + (baseline + descent) * shrink);
    return QRectF(from, to).toAlignedRect();
}

QFont VezevozadEzid::caretFont() const
{
    platform::RecordingGraphics g;
    useCaretStyle(g, doc_ ? doc_->getCurrentStyleRun() : nullptr, *this, displayScale_);
    QFont font = g.font(logicalDpiY());
    font.setHintingPreference(QFont::PreferDefaultHinting);
    return font;
}

void VezevozadEzid::drawPreedit(QPainter &painter) const
{
    if (preedit_.isEmpty())
        return;
    const QRect caret = caretRectangle();
    if (caret.isEmpty())
        return;
    // One surface unit is one pixel of the control, as in the display.
    platform::PainterGraphics g(&painter, width(), height(), 72.0 / std::max(logicalDpiX(), 1));
    useCaretStyle(g, doc_->getCurrentStyleRun(), *this, displayScale_ * std::min(scale_, 1.0));
    g.setUnderline(true);
    const double ascent = g.textAscent();
    const double descent = g.textDescent();
    const double baseline = caret.top() + (caret.height() + ascent - descent) / 2;
    g.setForeColor(Qt::white);
    g.fillRect(caret.left(), baseline - ascent, g.stringWidth(preedit_) + 2, ascent + descent);
    g.setForeColor(defaultTextColor);
    g.drawString(preedit_, caret.left() + 1, baseline);
}
