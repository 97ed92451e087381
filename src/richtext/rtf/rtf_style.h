#pragma once

#include "richtext/model/paragraph_style_values.h"

#include <QColor>
#include <QString>

class RTFTable;
class RTFWriter;
struct RTFStyleAttributes;

// One character style of an RTF stylesheet; each attribute has a Defined flag.
class RTFCharacterStyle {
public:
    explicit RTFCharacterStyle(const QString &name) : name_(name) {}
    // A nameless style of the reader's character state: every attribute but the colours is
    // defined; a colour only when the state uses it.
    explicit RTFCharacterStyle(const RTFStyleAttributes &state);
    virtual ~RTFCharacterStyle() = default;

    // Enters the defined colours into the writer's colour table.
    void findColors(RTFTable &colors) const;
    // The style's control words for a stylesheet entry, each ending in one blank.
    virtual QString getAttributes(const RTFWriter &writer) const;
    // Enters the font into the writer's font table (when it names one).
    void findFontNames(RTFTable &fonts) const;

    int getStyleNumber() const { return styleNumber_; }
    void setStyleNumber(int number) { styleNumber_ = number; }
    QString getStyleName() const { return name_; }

    QColor getBackgroundColor() const { return backgroundColor_; }
    bool getBold() const { return bold_; }
    QString getFontName() const { return fontName_; }
    int getFontSize() const { return fontSize_; }
    bool getItalic() const { return italic_; }
    int getScriptLevel() const { return scriptLevel_; }
    bool getStrikeThrough() const { return strikeThrough_; }
    QColor getTextColor() const { return textColor_; }
    bool getUnderline() const { return underline_; }

    bool isBackgroundColorDefined() const { return backgroundColorDefined_; }
    bool isBoldDefined() const { return boldDefined_; }
    bool isFontNameDefined() const { return fontNameDefined_; }
    bool isFontSizeDefined() const { return fontSizeDefined_; }
    bool isItalicDefined() const { return italicDefined_; }
    bool isScriptLevelDefined() const { return scriptLevelDefined_; }
    bool isStrikeThroughDefined() const { return strikeThroughDefined_; }
    bool isTextColorDefined() const { return textColorDefined_; }
    bool isUnderlineDefined() const { return underlineDefined_; }

    void setBackgroundColor(const QColor &c) { backgroundColor_ = c; backgroundColorDefined_ = true; }
    void setBold(bool v) { bold_ = v; boldDefined_ = true; }
    void setFontName(const QString &v) { fontName_ = v; fontNameDefined_ = true; }
    void setFontSize(int v) { fontSize_ = v; fontSizeDefined_ = true; }
    void setItalic(bool v) { italic_ = v; italicDefined_ = true; }
    void setScriptLevel(int v) { scriptLevel_ = v; scriptLevelDefined_ = true; }
    void setStrikeThrough(bool v) { strikeThrough_ = v; strikeThroughDefined_ = true; }
    void setTextColor(const QColor &c) { textColor_ = c; textColorDefined_ = true; }
    void setUnderline(bool v) { underline_ = v; underlineDefined_ = true; }

private:
    QString name_;
    int styleNumber_ = 0;
    QColor backgroundColor_;
    bool backgroundColorDefined_ = false;
    bool bold_ = false;
    bool boldDefined_ = false;
    QString fontName_;
    bool fontNameDefined_ = false;
    int fontSize_ = 0;
    bool fontSizeDefined_ = false;
    bool italic_ = false;
    bool italicDefined_ = false;
    int scriptLevel_ = 0;
    bool scriptLevelDefined_ = false;
    bool strikeThrough_ = false;
    bool strikeThroughDefined_ = false;
    QColor textColor_;
    bool textColorDefined_ = false;
    bool underline_ = false;
    bool underlineDefined_ = false;
};

// A paragraph style of an RTF stylesheet: a character style with paragraph attributes.
class RTFParagraphStyle : public RTFCharacterStyle, public ParagraphStyleValues {
public:
    using RTFCharacterStyle::RTFCharacterStyle;

    // The paragraph words, then the character words.
    QString getAttributes(const RTFWriter &writer) const override;

    QColor getParagraphBackgroundColor() const { return paragraphBackgroundColor_; }

    bool isParagraphBackgroundColorDefined() const { return paragraphBackgroundColorDefined_; }

    void setParagraphBackgroundColor(const QColor &c)
    {
        paragraphBackgroundColor_ = c;
        paragraphBackgroundColorDefined_ = true;
    }

private:
    QColor paragraphBackgroundColor_;
    bool paragraphBackgroundColorDefined_ = false;
};
