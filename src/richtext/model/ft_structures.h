#pragma once

#include <QColor>

// Small value structures the document, its paragraphs, the undo records and the control
// pass to each other. Copied whole; a fresh one is all zero (colours black).

struct ParagraphAttributes {
    int alignment = 0;          // 1 left, 2 centred, 3 right
    int paragraphStyle = 0;     // id of the paragraph style
    double lineSpacing = 0;     // line-height multiplier
    double afterSpace = 0;      // inches
    double beforeSpace = 0;     // inches
    double firstIndent = 0;     // inches
    double leftMargin = 0;      // inches
    double rightMargin = 0;     // inches
    QColor backgroundColor = QColor(0, 0, 0);
    bool pageBreak = false;

    bool operator==(const ParagraphAttributes &) const = default;
};

struct DisplayMargins {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;

    bool operator==(const DisplayMargins &) const = default;
};

struct DocumentMargins {
    double pageWidth = 0;
    double pageHeight = 0;

    bool operator==(const DocumentMargins &) const = default;
};

struct PrintMarginOffset {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// One cached Double with the scale it belongs to; scale 0 means empty.
struct DoubleCache {
    float scale = 0;
    double value = 0;
};

// One cached Int32 with the scale it belongs to; a negative value means empty.
struct IntegerCache {
    double scale = 0;
    int value = 0;
};

// The saved AutoEnable flags of the Edit menu items.
struct AutoEnableData {
    bool undoEnabled = false;
    bool redoEnabled = false;
    bool cutEnabled = false;
    bool copyEnabled = false;
    bool pasteEnabled = false;
    bool clearEnabled = false;
};
