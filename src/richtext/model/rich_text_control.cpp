/*
 * Supplies the default behaviour behind the rich-text model's requests to its control, so a
 * document can be worked on with no widget present. The event methods share one pattern: each
 * tests its host callback and either forwards the arguments or falls back to a neutral result.
 * Redraw requests meet in updateFlag, which a deferred request sets, updateDraw tests and the
 * immediate update clears. The rest converts coordinates, cleans font names and decides which
 * addresses may be opened.
 */
#include "richtext/model/rich_text_control.h"

#include "richtext/model/ft_base.h"
#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_object.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_utilities.h"

#include <QDesktopServices>
#include <QDomElement>
#include <QGuiApplication>
#include <QPalette>
#include <QUrl>

RichTextControl::RichTextControl() = default;
RichTextControl::~RichTextControl() = default;

RichTextControl &RichTextControl::detached()
{
    // Built on the first call, which C++ makes safe across threads; later calls share this one
    // object, so a field changed through the reference would change for every holder.
    static RichTextControl control;
    return control;
}

void RichTextControl::convertDisplayToPageCoordinates(int x, int y, int &page, int &px,
                                                      int &py) const
{
    page = 0;
    px = x;
    py = y;
    // Scroll offsets are added before the zoom division, so they count as display pixels too.
    if (!isPageViewMode()) {
        px += getXDisplayPosition();
        py += getYDisplayPosition();
    }
    // getDisplayScale stops at 1, so only a zoom below 1 is undone here: at 0.75, x = 100 becomes
    // 133, the fraction dropped. A zoom of 0 skips the division.
    if (zoom < 1.0 && zoom > 0) {
        px = static_cast<int>(px / zoom);
        py = static_cast<int>(py / zoom);
    }
}

QColor RichTextControl::highlightColor() const
{
    // The palette needs a QGuiApplication; under a plain QCoreApplication, or with no application
    // object, the cast gives null and the fixed colour is used.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return QColor(48, 140, 198);
}

QString RichTextControl::checkFontName(const QString &name)
{
    const QLatin1String system("System");
    const QLatin1String smallSystem("SmallSystem");
    // Most names need nothing: no blank at either end, and not as long as either system name.
    if (!name.isEmpty() && !name.front().isSpace() && !name.back().isSpace() && name.size() != system.size()
        && name.size() != smallSystem.size())
        return name;
    // A name of 6 or 11 characters also gets here by length alone: "Symbol" comes back unchanged,
    // while "system" becomes Arial.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(system, Qt::CaseInsensitive) == 0
        || trimmed.compare(smallSystem, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Arial");
    return trimmed;
}

void RichTextControl::update(bool compose, bool redraw)
{
    (void)compose;
    (void)redraw;
    // An override must clear this as well, or updateDraw would run the same update again on each
    // call.
    updateFlag = false;
}

bool RichTextControl::setInhibitUpdates(bool inhibit)
{
    // Handing back the old state lets holds nest: an inner HeldBackUpdates restores true, and only
    // the outermost restores false.
    const bool previous = inhibitUpdates_;
    inhibitUpdates_ = inhibit;
    return previous;
}

void RichTextControl::callSelectionChangedEvent()
{
    // Calling an empty std::function throws, hence this test before each event.
    if (SelectionChanged)
        SelectionChanged();
}

void RichTextControl::updateDraw()
{
    if (updateFlag)
        update(true, true);
}

void RichTextControl::blinkCaret(bool on)
{
    (void)on;
}

void RichTextControl::callInsertionPointChangedEvent(const FTInsertionOffset &previous,
                                                     const FTInsertionOffset &current)
{
    if (InsertionPointChanged)
        InsertionPointChanged(previous, current);
}

QString RichTextControl::callXmlEncodeTag(const FTBase &object) const
{
    return XmlEncodeTag ? XmlEncodeTag(object) : QString();
}

void RichTextControl::callXmlDecodeTag(const QString &tag, FTBase &object) const
{
    // With no handler the Base64 decoding is skipped too.
    if (tag.isEmpty() || !XmlDecodeTag)
        return;
    XmlDecodeTag(FTUtilities::textFromBase64(tag), object);
}

std::shared_ptr<FTObject> RichTextControl::callXmlObjectCreate(const QDomElement &element)
{
    return XmlObjectCreate ? XmlObjectCreate(*this, element) : nullptr;
}

void RichTextControl::callUnrecognizedXmlObject(const QDomElement &element)
{
    if (UnrecognizedXmlObject)
        UnrecognizedXmlObject(element);
}

std::shared_ptr<FTParagraphStyle> RichTextControl::callDefaultParagraphStyle()
{
    return DefaultParagraphStyle ? DefaultParagraphStyle() : nullptr;
}

std::unique_ptr<FTPage> RichTextControl::callNewPage()
{
    return NewPage ? NewPage() : nullptr;
}

void RichTextControl::callPrePageDraw(platform::Graphics &g, FTPage &page, bool printing, double printScale)
{
    if (PrePageDraw)
        PrePageDraw(g, page, printing, printScale);
}

void RichTextControl::callPostPageDraw(platform::Graphics &g, FTPage &page, bool printing, double printScale)
{
    if (PostPageDraw)
        PostPageDraw(g, page, printing, printScale);
}

void RichTextControl::callDrawLine(FTParagraphProxy *proxy, FTLine &line, platform::Graphics &g,
                                   bool drawBeforeSpace, int firstIndent, int page, double x, double y, int left,
                                   int right, int alignment, bool printing, double printScale)
{
    if (DrawLine)
        DrawLine(proxy, line, g, drawBeforeSpace, firstIndent, page, x, y, left, right, alignment, printing,
                 printScale);
}

void RichTextControl::callSaveXML(QXmlStreamWriter &writer) const
{
    if (SaveXML)
        SaveXML(writer);
}

void RichTextControl::callLoadXMLItem(const QDomElement &element) const
{
    if (LoadXMLItem)
        LoadXMLItem(element);
}

void RichTextControl::callEndXMLLoad() const
{
    if (EndXMLLoad)
        EndXMLLoad();
}

bool RichTextControl::openAddress(const QString &url)
{
    if (!isOpenableAddress(url))
        return false;
    return QDesktopServices::openUrl(QUrl(url));
}

bool isOpenableAddress(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    // Text without a scheme can still parse as a valid relative reference; its empty scheme then
    // fails both tests below.
    if (!parsed.isValid())
        return false;
    const QString scheme = parsed.scheme().toLower();
    // A mailto address has no host and carries its recipient in the path, so a bare "mailto:" is
    // refused.
    if (scheme == QLatin1String("mailto"))
        return !parsed.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !parsed.host().isEmpty();
}
