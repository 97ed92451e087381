#pragma once

#include "platform/input_limits.h"

#include <QString>

#include <exception>
#include <optional>

namespace platform {

// What a text holds, counted on the text itself and so the same whatever file form it is kept
// in: the characters of its text (and of the names its runs and paragraphs give: a font's, a
// paragraph style's), its paragraphs, its runs of one formatting, and its other items (tabs,
// tab stops, pictures, hidden stretches, objects). The data of pictures is no part of it:
// pictures keep their own room (limits::TextPictureBytes).
struct TextSize {
    qint64 characters = 0;
    qint64 paragraphs = 0;
    qint64 runs = 0;
    qint64 items = 0;

    // (Inline, as are the comparisons with limits: a reader counts every piece it reads.)
    TextSize &operator+=(const TextSize &other)
    {
        characters += other.characters;
        paragraphs += other.paragraphs;
        runs += other.runs;
        items += other.items;
        return *this;
    }
    TextSize &operator-=(const TextSize &other)
    {
        characters -= other.characters;
        paragraphs -= other.paragraphs;
        runs -= other.runs;
        items -= other.items;
        return *this;
    }
    friend TextSize operator+(TextSize a, const TextSize &b) { return a += b; }
    friend TextSize operator-(TextSize a, const TextSize &b) { return a -= b; }
    bool operator==(const TextSize &) const = default;
};

// `Nesting`: the groups of the text's file nested one in another (limits::TextGroupDepth);
// `HeaderGroups`: the groups in front of its body (limits::TextHeaderGroups). Bounds of the
// file, not of what the text holds. `CatalogueNames`: the characters of the names of the fonts
// and styles it reads (limits::CatalogueCharacters), a bound of their own.
enum class TextUnit { Characters, Paragraphs, Runs, Items, Nesting, HeaderGroups, CatalogueNames };

// What one text in the editor holds at most.
inline constexpr TextSize TextLimits{limits::TextCharacters, limits::TextParagraphs, limits::TextRuns, limits::TextItems};

// The first unit of which `size` holds more than `limits` holds; nothing when it is within.
inline std::optional<TextUnit> unitBeyond(const TextSize &size, const TextSize &limits)
{
    if (size.characters > limits.characters)
        return TextUnit::Characters;
    if (size.paragraphs > limits.paragraphs)
        return TextUnit::Paragraphs;
    if (size.runs > limits.runs)
        return TextUnit::Runs;
    if (size.items > limits.items)
        return TextUnit::Items;
    return std::nullopt;
}

// The limit of the unit as a user reads it: "67.108.864 Zeichen", "2.097.152 Absätze", ...
QString limitText(TextUnit unit, const TextSize &limits);

// Thrown by a reader whose text passes the limits it reads within, the moment it passes them.
class TextBeyondLimits : public std::exception {
public:
    TextBeyondLimits(TextUnit unit, const TextSize &limits) : unit_(unit), limits_(limits) {}
    const char *what() const noexcept override { return "text beyond its limits"; }
    TextUnit unit() const { return unit_; }
    // "… ist zu groß: Eingelesen werden Texte bis …" for a file read as a whole text.
    QString fileMessage(const QString &path) const;
    // The limit as limitText gives it.
    QString limit() const { return limitText(unit_, limits_); }

private:
    TextUnit unit_;
    TextSize limits_;
};

// Thrown by the watch of a reading or of the composition of the text read (a user's
// "Abbrechen", the end of the session) to end it where it is; the reading's caller puts back
// what it was to replace.
class ReadingStopped : public std::exception {
public:
    const char *what() const noexcept override { return "reading stopped"; }
};

} // namespace platform
