#pragma once

#include "richtext/model/ft_object.h"
#include "richtext/model/run_advances.h"

#include <QHash>

#include <memory>
#include <vector>

class FTCharacterStyle;
class FTParagraphStyle;
class StyleIdMap;

// A run of characters sharing one set of character attributes. Positions inside the run are
// 1-based; its characters occupy paragraph positions start .. start + length - 1.
class FTStyleRun : public FTObject {
public:
    // An empty run bound to the control.
    FTStyleRun(RichTextControl *control, bool assignId);
    // A run holding the text; a negative length counts the characters.
    FTStyleRun(RichTextControl *control, const QString &text, bool assignId, int length);
    // A run read from its "FTStyleRun" element.
    FTStyleRun(RichTextControl *control, const QDomElement &element, bool assignId);
    ~FTStyleRun() override;

    bool bold = false;
    bool italic = false;
    int scriptLevel = 0;        // 0 normal, 1 raised, -1 lowered
    double textCacheScale = 0;  // scale of the cached ascent and height

    // The computed font name and size: fixed in the run on first reading.
    QString font() const;
    void setFont(const QString &name);
    int fontSize() const;
    void setFontSize(int size);

    std::shared_ptr<FTObject> clone() override;
    void changeStyle(int code, bool on) override;
    void deleteText(int position) override;
    void dump(QStringList &lines) const override;
    QString getCharacter(int offset) const override;
    int getLength() const override { return length_; }
    void getRTF(RTFWriter &writer) const override;
    using FTObject::getRTF;
    QString getText(bool placeholder) const override;
    QString getText(int first, int last) const override;
    void getXML(QXmlStreamWriter &writer) const override;
    void insertText(int offset, const QString &text) override;
    bool isEmpty(bool flag) const override;
    bool isMonolithic() const override { return false; }
    bool isSame(const FTObject &other) const override;
    void reset() override;
    int seekEndPosition(int first, int width) override;
    void updateWithStyle(const FTCharacterStyle *style) override;
    void copyStyleData(const RTFStyleAttributes &state) override;
    void deleteRight(int local) override;
    void deleteMid(int first, int last) override;
    void deleteLeft(int local) override;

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

    void appendText(const QString &text);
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

    // The ascent and descent of the run at its unreduced size, at the scale.
    double getOriginalAscent(double scale);
    double getOriginalDescent(double scale);
    const std::shared_ptr<FTCharacterStyle> &defaultCharacterStyle() const
    {
        return defaultCharacterStyle_;
    }

private:
    void initialize();
    // Drops the caches when the scale differs from the cached one.
    void checkScale(double scale);
    double lookupWidth(int first, int last, double scale);
    // Forgets every measured width (the text, font or scale changed).
    void dropWidths();
    // Keeps the part of the text that starts `dropped` characters in.
    void keepPartOfText(int dropped, const QString &text, int length);
    void dropTypingCache();

    int characterStyle_ = 0;
    std::shared_ptr<FTCharacterStyle> defaultCharacterStyle_;
    int length_ = 0;
    mutable QString mfont_;
    mutable int mfontSize_ = 0;
    double originalFontSize_ = 0;
    bool saveRun_ = false;
    QString text_;
    double textAscent_ = -1.0;
    QString textCache_;
    int textCacheOffset_ = -1;
    int textCacheStart_ = 0;        // the run's start position when the cache was taken
    double textHeight_ = -1.0;
    // The font and scale a cached width was measured in; a width is kept only while they
    // stay the same, however the style was changed.
    struct MeasuredIn {
        QString font;
        int size = 0;
        bool bold = false;
        bool italic = false;
        double scale = 0;
        bool operator==(const MeasuredIn &) const = default;
    };
    // Widths of the run's ranges as they were measured (key: first and last offset) where the
    // advance table cannot give them. Fitting the lines of a paragraph asks for the same ranges
    // more than once (the rest of the run from each line's start, the candidate line ends), so
    // each range is measured once until the text, font or scale changes.
    QHash<quint64, double> widthCache_;
    MeasuredIn widthCacheFont_;
    // The run's advance table in that font (null when none could be made), measured once
    // per font and scale and shared with the copies that hold a part of the run; the run's
    // first character is the table's character advancesOffset_ + 1.
    std::shared_ptr<const RunAdvances> advances_;
    bool advancesMeasured_ = false;
    int advancesOffset_ = 0;
};
