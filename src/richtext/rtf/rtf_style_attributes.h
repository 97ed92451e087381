#pragma once

#include <QColor>
#include <QString>

// An entry of an RTF font table.
struct RTFFont {
    QString font;   // the font name
};

// The RTF reader's current character state, handed to every item it builds.
struct RTFStyleAttributes {
    QColor backgroundColor = QColor(255, 255, 255);
    bool useBackgroundColor = false;
    bool bold = false;
    int characterStyle = 0;
    RTFFont font;
    int fontSize = 12;          // points
    bool italic = false;
    int scriptLevel = 0;        // 1 raised, -1 lowered
    bool strikeThrough = false;
    QColor textColor = QColor(0, 0, 0);
    bool useForegroundColor = false;
    bool underline = false;
};
