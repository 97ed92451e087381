#pragma once

#include "richtext/model/ft_object.h"
#include "richtext/model/run_widths.h"
#include "richtext/model/xml_attributes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class FTCharacterStyle;
class FTParagraphStyle;
struct FontName;
class StyleIdMap;

// A run of characters sharing one set of character attributes. Positions inside the run are
// 1-based; its characters occupy paragraph positions start .. start + length - 1. No class
// derives from it.
class FTStyleRun final : public FTObject {
public:
    // An empty run bound to the control.
    FTStyleRun(RichTextControl *control, bool assignId);
    // A run holding the text; a negative length counts the characters.
    FTStyleRun(RichTextControl *control, const QString &text, bool assignId, int length);
    // A run read from its "FTStyleRun" element.
    FTStyleRun(RichTextControl *control, const XmlAttributes &element, bool assignId);
    ~FTStyleRun() override;

    bool bold = false;
    bool italic = false;

private:
    // (The run's small members stand first, beside the item's last ones, so a run has no
    // padding; the larger ones follow the functions.)
    bool saveRun_ = false;
    int characterStyle_ = 0;
    int length_ = 0;
    mutable int mfontSize_ = 0;

public:
    int scriptLevel = 0;        // 0 normal, 1 raised, -1 lowered
    double textCacheScale = 0;  // scale of the cached ascent and height

    // The computed font name and size: fixed in the run on first reading.
    const QString &font() const;
    void setFont(const QString &name);
    int fontSize() const;
    void setFontSize(int size);

    std::shared_ptr<FTObject> clone() override;
    // A copy of the run without its text: its look, for text yet to come.
    std::shared_ptr<FTStyleRun> emptyCopy();
    void changeStyle(int code, bool on) override;
    void deleteText(int position) override;
    void dump(QStringList &lines) const override;
    QString getCharacter(int offset) const override;
    int getLength() const override { return length_; }
    void getRTF(RTFWriter &writer) const override;
    using FTObject::getRTF;
    QString getText(bool placeholder) const override;
    QString getText(int first, int last) const override;
    const QString &text() const { return text_; }
    void getXML(QXmlStreamWriter &writer) const override;
    void insertText(int offset, const QString &text) override;
    bool isEmpty(bool flag) const override;
    bool isMonolithic() const override { return false; }
    bool isSame(const FTObject &other) const override;
    void reset() override;
    double getRoughWidth(int first, int last) override;
    int seekEndPosition(int first, int width) override;
    void updateWithStyle(const FTCharacterStyle *style) override;
    void copyStyleData(const RTFStyleAttributes &state) override;
    void deleteRight(int local) override;
    void deleteMid(int first, int last) override;
    void deleteLeft(int local) override;
    void keepPiece(int first, int last) override;

    double Event_Ascent(double scale) override;
    double Event_Height(double scale) override;
    void Event_PaintBackground(platform::Graphics &g, int x, int y, int left, int right,
                               double top, double lineHeight, bool printing,
                               double scale) override;
    void Event_PaintForeground(platform::Graphics &g, int x, int y, int left, int right,
                               double beforeSpace, double afterSpace, bool printing,
                               double scale) override;
    double Event_PartialWidth(int first, int last, double scale, double x) override;
    void Event_ScaleChanged() override;
    double Event_Width(double scale, double x) override;

    // Composition is done: keeps the whole run's width at scale 1 (drawing asks for it) and
    // lets the advance tables go; other ranges are measured again when asked.
    void releaseMeasurements();
    void appendText(const QString &text);
    // Appends the other run's text (a run of the same style joined to this one).
    void appendRun(const FTStyleRun &other);
    // Appends the texts of several such runs at once, each character copied once; the joined
    // run is measured again when it is laid out.
    void appendRuns(const std::vector<const FTStyleRun *> &others);
    // Applies a document character style (id), or with 0 restores the saved attributes.
    void changeCharacterStyle(int id);
    void changeFont(const QString &name);
    void changeSize(int size);
    void copyStyleData(FTCharacterStyle &target) const;
    void copyStyleData(FTStyleRun &target) const;
    int getCharacterStyle() const { return characterStyle_; }
    // Gives the run the fresh id of the character style it named when it was read.
    void remapCharacterStyle(const StyleIdMap &ids);
    int getFontSize() const { return fontSize(); }
    // The two runs show the same style and may be merged.
    bool isSameStyle(const FTStyleRun &other) const;
    bool isSaved() const { return saveRun_; }
    void removeLineEndings();
    void saveDefaultCharacterStyle();
    void setSaveState(bool saved) { saveRun_ = saved; }
    void setText(const QString &text, int length);
    // The run cut at its tab characters: copies of the run with a new tab between pieces.
    std::vector<std::shared_ptr<FTObject>> splitOnTabs();
    void updateWithStyle(const FTParagraphStyle *style);
    // The run already shows every attribute the style defines.
    bool isSameCharacterStyle(const FTCharacterStyle &style) const;
    void changeToLowerCase();
    void changeToUpperCase();
    void changeToTitleCase(const QString &context);

    // The characters runs have copied (taking a text that held room to spare, keeping a part of
    // their own), in any document: what composing lines cost is read from it.
    static std::uint64_t copiedCharacters() { return copiedCharacters_.load(std::memory_order_relaxed); }

    // The ascent and descent of the run at its unreduced size, at the scale.
    double getOriginalAscent(double scale);
    double getOriginalDescent(double scale);
    const std::shared_ptr<FTCharacterStyle> &defaultCharacterStyle() const;

private:
    void initialize();
    // Drops the caches when the scale differs from the cached one.
    void checkScale(double scale);
    double lookupWidth(int first, int last, double scale);
    // The width of the part of characters first..last inside the run, rough or exact.
    double partWidth(int first, int last, double scale, bool rough);
    RunAdvances::Font measuringFont(double scale) const;
    // Keeps the part of the text that starts `dropped` characters in.
    void keepPartOfText(int dropped, const QString &text, int length);
    void dropTypingCache();
    static void noteCopied(qsizetype characters)
    {
        copiedCharacters_.fetch_add(std::uint64_t(characters), std::memory_order_relaxed);
    }
    static std::atomic<std::uint64_t> copiedCharacters_;

    // The text after the caret while typing into the run, kept between keystrokes at one
    // place so each keystroke copies only the text before it.
    struct TypingCache {
        QString tail;
        int offset = -1;
        int start = 0;   // the run's start position when the tail was taken
    };

    mutable const FontName *mfont_ = nullptr;
    double originalFontSize_ = 0;
    QString text_;
    double textAscent_ = -1.0;
    double textHeight_ = -1.0;
    // What few runs need, made when first needed: the tail while the run is typed into, the
    // attributes saved before a character style was applied.
    struct RunExtras {
        TypingCache typing;
        std::shared_ptr<FTCharacterStyle> defaultCharacterStyle;
    };
    RunExtras &runExtras();
    std::unique_ptr<RunExtras> runExtras_;
    // The widths of the run's ranges as measured, per font and scale. Fitting the lines of
    // a paragraph asks for the same ranges more than once, drawing asks at the zoom.
    RunWidths widths_;
};

// The item as a run; null for any other item.
inline const FTStyleRun *asStyleRun(const FTObject &item)
{
    return item.kind() == ItemKind::run ? static_cast<const FTStyleRun *>(&item) : nullptr;
}
inline FTStyleRun *asStyleRun(FTObject &item)
{
    return item.kind() == ItemKind::run ? static_cast<FTStyleRun *>(&item) : nullptr;
}

// A run of length 0 that does not carry a style chosen before typing: a paragraph's normal form
// keeps it only where it serves. (The length is asked first: it is cheaper than the kind, and
// most items have one.)
inline bool isEmptyRun(const FTObject &item)
{
    if (item.getLength() != 0)
        return false;
    const FTStyleRun *run = asStyleRun(item);
    return run && !run->isSaved();
}
