#pragma once

#include "richtext/model/ft_base.h"

#include <QColor>
#include <QString>

#include <memory>

class FTStyleRun;
class QDomElement;
class RTFCharacterStyle;
class RTFWriter;

// A named set of character attributes, each with a flag telling whether the style sets it.
class FTCharacterStyle : public FTBase {
public:
    // The run's character attributes, all defined (mark and background as the run uses them);
    // no name, id 0.
    FTCharacterStyle(RichTextControl *control, const FTStyleRun &run);
    // From an RTF stylesheet entry, defined where the entry defines.
    FTCharacterStyle(RichTextControl *control, const RTFCharacterStyle &entry);
    // An empty style with this name and a new id.
    FTCharacterStyle(RichTextControl *control, const QString &name);
    // Read from an element's attributes (id from "sid", unchanged; the document maps ids).
    FTCharacterStyle(RichTextControl *control, const QDomElement &element);
    ~FTCharacterStyle() override;

    // An independent FTCharacterStyle with the same name, values and flags and a new id.
    std::shared_ptr<FTCharacterStyle> clone() const;
    // Whether the other style has this one's name and look: it defines the same attributes
    // with the same values (the id aside).
    bool sameNameAndLook(const FTCharacterStyle &other) const;

    QColor getBackgroundColor() const { return backgroundColor_; }
    bool getBold() const { return bold_; }
    QString getFontName() const { return fontName_; }
    int getFontSize() const { return fontSize_; }
    int getId() const { return id_; }
    bool getItalic() const { return italic_; }
    QColor getMarkColor() const { return markColor_; }
    int getScriptLevel() const { return scriptLevel_; }
    bool getStrikeThrough() const { return strikeThrough_; }
    QString getStyleName() const { return styleName_; }
    QColor getTextColor() const { return textColor_; }
    bool getUnderline() const { return underline_; }

    bool isBackgroundColorDefined() const { return backgroundColorDefined_; }
    bool isBoldDefined() const { return boldDefined_; }
    bool isFontNameDefined() const { return fontNameDefined_; }
    bool isFontSizeDefined() const { return fontSizeDefined_; }
    bool isItalicDefined() const { return italicDefined_; }
    // Whether the style sets the mark; its on-state goes to `on` in every case.
    bool isMarkDefined(bool &on) const { on = markOn_; return markColorDefined_; }
    bool isScriptLevelDefined() const { return scriptLevelDefined_; }
    bool isStrikeThroughDefined() const { return strikeThroughDefined_; }
    bool isTextColorDefined() const { return textColorDefined_; }
    bool isUnderlineDefined() const { return underlineDefined_; }

    void setBackgroundColor();   // white, no longer defined
    void setBackgroundColor(const QColor &color);
    void setBold(bool value) { bold_ = value; boldDefined_ = true; }
    void setFontName(const QString &name) { fontName_ = name; fontNameDefined_ = true; }
    void setFontSize(int size) { fontSize_ = size; fontSizeDefined_ = true; }
    void setId(int id) { id_ = id; }
    void setItalic(bool value) { italic_ = value; italicDefined_ = true; }
    void setMarkColor();         // the style switches the mark off
    void setMarkColor(const QColor &color);
    void setPlain();
    void setScriptLevel(int level) { scriptLevel_ = level; scriptLevelDefined_ = true; }
    void setStrikeThrough(bool value) { strikeThrough_ = value; strikeThroughDefined_ = true; }
    void setTextColor(const QColor &color) { textColor_ = color; textColorDefined_ = true; }
    void setUnderline(bool value) { underline_ = value; underlineDefined_ = true; }

    // Writes the style's attributes onto the element the writer has open.
    virtual void getXML(QXmlStreamWriter &writer) const;
    // Puts the character attributes on the record; with no record, makes one with the
    // style's name and enters it into the writer's stylesheet.
    void getRTF(RTFWriter &writer, RTFCharacterStyle *record) const;

protected:
    // Bound to no control (a paragraph style made from a paragraph).
    FTCharacterStyle() = default;

private:
    QColor backgroundColor_ = QColor(0, 0, 0);
    bool backgroundColorDefined_ = false;
    bool bold_ = false;
    bool boldDefined_ = false;
    QString fontName_;
    bool fontNameDefined_ = false;
    int fontSize_ = 0;
    bool fontSizeDefined_ = false;
    int id_ = 0;
    bool italic_ = false;
    bool italicDefined_ = false;
    QColor markColor_ = QColor(0, 0, 0);
    bool markColorDefined_ = false;
    bool markOn_ = false;
    int scriptLevel_ = 0;
    bool scriptLevelDefined_ = false;
    bool strikeThrough_ = false;
    bool strikeThroughDefined_ = false;
    QString styleName_;
    QColor textColor_ = QColor(0, 0, 0);
    bool textColorDefined_ = false;
    bool underline_ = false;
    bool underlineDefined_ = false;
};
