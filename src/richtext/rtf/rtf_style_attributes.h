#pragma once

#include "richtext/rtf/rtf_utilities.h"

#include <QColor>
#include <QString>

#include <vector>

// An entry of an RTF font table, and the font of a character state. A state holds its font
// by value, so the font table's entries keep their declaration for the whole parse.
struct RTFFont {
    int characterSet = -1;   // "\fcharset"; -1 when the entry names none
    QString font;            // the font's name, escapes converted

    RTFFont clone() const { return *this; }
    bool operator==(const RTFFont &) const = default;
    bool hasCharSet() const { return characterSet >= 0; }
    void reset() { *this = RTFFont(); }
};

// The character formatting in force at a point of an RTF text (one per open group).
struct RTFStyleAttributes {
    QColor backgroundColor = QColor(0, 0, 0);
    bool bold = false;
    int characterStyle = 0;
    RTFFont font;
    int fontSize = 0;           // points
    // The words that hide the text ("\v", or an entry of a table of contents or an index
    // with its options, such as "\tcn\tcl2"); empty for text that is shown.
    QByteArray hidden;
    bool italic = false;
    int scriptLevel = 0;        // 1 raised, -1 lowered
    bool strikeThrough = false;
    QColor textColor = QColor(0, 0, 0);
    bool underline = false;
    int unicodeSkipCount = 1;   // fallback units after each "\u"
    bool useBackgroundColor = false;
    bool useForegroundColor = false;

    // Every field to its value after "\plain"; the script level and the skip count stay.
    void reset()
    {
        const int level = scriptLevel;
        const int skip = unicodeSkipCount;
        *this = RTFStyleAttributes();
        backgroundColor = QColor(255, 255, 255);
        scriptLevel = level;
        unicodeSkipCount = skip;
    }
    void setStyle(const RTFStyleAttributes &other) { *this = other; }
    bool operator==(const RTFStyleAttributes &) const = default;
};

// The formatting of the paragraph being read; lengths in twips as written.
struct RTFParagraphAttributes {
    double afterspace = 0;
    int alignment = RTFUtilities::Left;
    QColor backgroundColor = QColor(255, 255, 255);
    double beforeSpace = 0;
    double firstIndent = 0;
    double leftMargin = 0;
    double lineSpacing = 0;     // 240 is single spacing
    bool pageBreak = false;
    double rightMargin = 0;
    std::vector<int> tabStops;  // twips, in the order of the "\tx" words

    void reset()
    {
        *this = RTFParagraphAttributes();
        alignment = RTFUtilities::NotSet;
    }
};

// Page size and margins in twips.
struct RTFDocumentAttributes {
    int bottomMargin = 1440;
    int leftMargin = 1440;
    int pageHeight = 15840;
    int pageWidth = 12240;
    int rightMargin = 1440;
    int topMargin = 1440;
};
