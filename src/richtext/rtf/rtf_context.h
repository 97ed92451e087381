#pragma once

#include "richtext/model/hidden_text_numbers.h"
#include "richtext/rtf/rtf_utilities.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <memory>
#include <vector>

class RTFCharacterStyle;
class RTFTable;
class RTFWriter;

// The RTF writer's record of one paragraph or of one inline item inside it: what the
// setters stored, written as control words, text or picture and nested groups.
class RTFContext {
public:
    void addTabStop(double inches) { tabstops.push_back(inches); }
    QString dump() const;
    void findColors(RTFTable &colors) const;
    void findFontNames(RTFTable &fonts) const;
    // Appends the context's RTF to `out`; the writer's tables and stylesheet are numbered
    // already. A picture's group ends `out` as a piece of `pieces`, its bytes a piece of hex
    // after it, and `out` goes on behind them.
    void appendRTF(const RTFWriter &writer, platform::ByteChunks &pieces, QByteArray &out) const;
    // Back to a fresh context, keeping the memory of its sub-contexts for the next paragraph.
    void clear();
    RTFContext *newSubcontext();
    // 0 when equal as far as the writer's merging cares, -1 otherwise.
    int Operator_Compare(const RTFContext &other) const;
    void setSubscript(int size)
    {
        scriptLevel_ = -1;
        fontSize = size;
    }
    void setSuperscript(int size)
    {
        scriptLevel_ = 1;
        fontSize = size;
    }

    double afterSpace = 0;
    int alignment = RTFUtilities::NotSet;
    QColor backgroundColor = QColor(0, 0, 0);
    double beforeSpace = 0;
    bool bold = false;
    QString characterStyleName;
    double firstIndent = 0;
    QString font;
    int fontSize = 0;
    QColor foregroundColor = QColor(0, 0, 0);
    bool formattingWhole = false;   // what the character style gives and the text lacks is turned off
    QByteArray hidden;          // hidden text: the inside of the group that hides it, as RTF
    HiddenTextNumbers hiddenNumbers;   // what the hidden text's font and colour numbers name
    bool italic = false;
    double leftMargin = 0;
    double lineSpacing = 0;
    bool pageBreak = false;
    QColor paragraphBackgroundColor = QColor(0, 0, 0);
    QString paragraphStyleName;
    RTFUtilities::PictureGroup picture;
    bool plain = false;
    double rightMargin = 0;
    bool strikeThrough = false;
    std::vector<double> tabstops;
    QByteArray text;            // escaped already
    bool underline = false;
    bool useBackgroundColor = false;
    bool useForegroundColor = false;
    bool useParagraphBackgroundColor = false;

private:
    // The hidden text with its font and colour numbers those of the writer's tables.
    void appendHidden(const RTFWriter &writer, QByteArray &out) const;
    // The words that turn off what the character style gives and the context does not have.
    void appendDeparturesFrom(const RTFCharacterStyle &style, const RTFWriter &writer, QByteArray &out) const;

    std::vector<std::unique_ptr<RTFContext>> contextList_;
    size_t used_ = 0;           // the sub-contexts in use; those behind wait to be reused
    int scriptLevel_ = 0;
};
