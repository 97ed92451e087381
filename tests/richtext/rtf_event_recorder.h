/*
 * As the reader parses, it calls the protected handlers, which append lines made of the event's
 * kind and its unescaped content. None of them calls its base version. Nothing clears the public
 * fields, so a second parse with the same recorder adds its lines behind the first.
 */
#pragma once

#include "richtext/rtf/rtf_reader.h"

#include <QStringList>

// An RTF reader that writes every event (but group starts and ends) as one line.
class RtfEventRecorder : public RTFReader {
public:
    explicit RtfEventRecorder(bool applyStyles = false) : RTFReader(applyStyles) {}

    QStringList events;
    // Filled in step with the "picture" lines: the nth such line describes the nth entry.
    QList<platform::EncodedPicture> pictures;
    // Holds the style of the latest recorded text only; each new text line overwrites it.
    RTFStyleAttributes lastTextStyle;

protected:
    void AddPicture(const platform::EncodedPicture &picture) override
    {
        pictures << picture;
        events << QStringLiteral("picture %1x%2").arg(picture.size.width()).arg(picture.size.height());
    }
    void CommandSegment(const QByteArray &word, const QByteArray &param) override
    {
        // The bar is written even without a parameter: "fs" with "24" gives "fs|24", "b" alone
        // gives "b|".
        events << QStringLiteral("command ") + QString::fromLatin1(word) + u'|' + QString::fromLatin1(param);
    }
    void EndOfParsing(const RTFDocumentAttributes &) override { events << QStringLiteral("end"); }
    void EscapedCharacter(QStringView character) override { events << QStringLiteral("escaped ") + character.toString(); }
    void HyphenationPoint() override { events << QStringLiteral("hyphenation point"); }
    void InfoGroupSegment(const QByteArray &group) override { events << QStringLiteral("info ") + QString::fromLatin1(group); }
    void NewParagraph() override { events << QStringLiteral("par"); }
    void NonbreakingHyphen() override { events << QStringLiteral("nonbreaking hyphen"); }
    void NonbreakingSpace() override { events << QStringLiteral("nonbreaking space"); }
    void SkippedGroup(const QByteArray &text) override { events << QStringLiteral("skipped ") + QString::fromLatin1(text); }
    void StartOfParsing() override { events << QStringLiteral("start"); }
    void TextSegment(QStringView text) override
    {
        // Text that arrives while the picture flag is set leaves no line and keeps lastTextStyle
        // as it was.
        if (getPictureFlag())
            return;
        lastTextStyle = getCurrentStyle();
        events << QStringLiteral("text ") + text.toString();
    }
};
