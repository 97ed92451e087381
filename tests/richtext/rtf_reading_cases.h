#pragma once

#include "rtf_event_recorder.h"
#include "support/bytes_in_parts.h"

#include "platform/byte_source.h"

#include <QColor>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// What a reading raised: its paragraphs' texts, the colour and font of its last text, and the
// names of the paragraph styles its stylesheet gave.
struct RtfReading {
    QStringList paragraphs{QString()};
    QColor lastColor;
    QString lastFont;
    QStringList styles;

    static RtfReading of(const std::function<void(RtfEventRecorder &)> &parse)
    {
        RtfEventRecorder recorder(true);
        parse(recorder);
        RtfReading reading;
        for (const QString &event : recorder.events) {
            if (event.startsWith(QLatin1String("text ")))
                reading.paragraphs.back() += event.mid(5);
            else if (event.startsWith(QLatin1String("escaped ")))
                reading.paragraphs.back() += event.mid(8);
            else if (event == QLatin1String("par"))
                reading.paragraphs << QString();
        }
        reading.lastColor = recorder.lastTextStyle.textColor;
        reading.lastFont = recorder.lastTextStyle.font.font;
        for (const auto &style : recorder.getParagraphStyles())
            reading.styles << style->getStyleName();
        return reading;
    }
    bool operator==(const RtfReading &) const = default;
    friend void PrintTo(const RtfReading &reading, std::ostream *out)
    {
        *out << reading.paragraphs.join(u'|').toStdString() << " / " << reading.lastColor.name().toStdString() << " / "
             << reading.lastFont.toStdString() << " / " << reading.styles.join(u',').toStdString();
    }
};

// A text and what its reading raises, under a name.
struct RtfReadingCase {
    const char *name;
    QByteArray rtf;
    RtfReading read;
};

// The sizes of parts a text is read in: each reading in parts tries every one of them.
inline constexpr qsizetype kReadingPartSizes[] = {1, 7, 64, 4096};

// Expects the reading of the text whole, and in parts of each of kReadingPartSizes (the first
// part as the others) from memory and from a source that hands its bytes out in parts as small.
inline void expectReadingEverywhere(const QByteArray &rtf, const RtfReading &expected)
{
    EXPECT_EQ(RtfReading::of([&](RtfEventRecorder &reader) { reader.parse(rtf); }), expected) << "whole";
    for (const qsizetype part : kReadingPartSizes) {
        platform::BytesInMemory inMemory(rtf);
        EXPECT_EQ(RtfReading::of([&](RtfEventRecorder &reader) { reader.parse(inMemory, part, part); }), expected)
            << "in parts of " << part;
        BytesInParts asAFile(rtf, part);
        EXPECT_EQ(RtfReading::of([&](RtfEventRecorder &reader) { reader.parse(asAFile, part, part); }), expected)
            << "from a file in parts of " << part;
    }
}
