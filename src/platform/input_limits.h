#pragma once

#include <QtGlobal>

// What the program takes from outside, at most: files, fields and rows far above any school's
// real use. Each reader checks its limit before it reads everything, and refuses the input with
// a message instead of taking part of it.
namespace platform::limits {

inline constexpr qint64 ImportFileBytes = 50LL * 1024 * 1024;    // a student, subject or teacher file
inline constexpr qint64 EndTextFileBytes = 1024 * 1024;           // the end texts of the print window
inline constexpr qint64 HolidayFileBytes = 256 * 1024;            // the holiday file
inline constexpr qint64 OwnFileBytes = 1024 * 1024;               // a file the program writes for itself
                                                                  // (the preferences, a list template)
inline constexpr qsizetype FieldCharacters = 1000;                 // one field of an imported line
inline constexpr qint64 SiblingRows = 100'000;                     // one table of another program's database
inline constexpr qint64 PicturePixels = 64LL * 1024 * 1024;       // one picture, in pixels
inline constexpr qint64 PictureBytes = 64LL * 1024 * 1024;        // one picture's encoded bytes
inline constexpr qint64 TextPictureBytes = 4 * PictureBytes;      // the encoded bytes of all pictures of
                                                                  // one text in the editor
// What one text in the editor holds, at most, counted on the text itself, the same whatever
// file form it is kept in (see platform::TextSize): above the longest texts a school writes
// (10,000 pages take some 27 million characters in 105,000 paragraphs), and above every text the
// earlier limit of 50 MB of a file's text let in (a 50-MB plain text has no more than 52 million
// characters). The file forms' bytes follow from these limits (richtext: TextFileCeiling).
inline constexpr qint64 TextCharacters = 64LL * 1024 * 1024;   // characters of its text, and of the
                                                                // names its runs and paragraphs give
inline constexpr qint64 TextParagraphs = 2LL * 1024 * 1024;    // paragraphs
inline constexpr qint64 TextRuns = 4LL * 1024 * 1024;          // runs of one formatting
inline constexpr qint64 TextItems = 2LL * 1024 * 1024;         // tabs, tab stops, pictures, hidden stretches
                                                                // and objects
// What the catalogue of one text holds (the names of its styles and fonts, and what a host keeps
// beside the text), at most: no part of the text's size, it has a bound of its own, far above the
// catalogue of any text and whatever limits the text is read within.
inline constexpr qint64 CatalogueCharacters = 64LL * 1024 * 1024;
// The groups of a file's text nested one in another, at most: real texts nest a few dozen.
inline constexpr int TextGroupDepth = 4096;
// The groups of a file's text that stand in front of its body (at any depth), at most: a real
// header holds a few hundred to some tens of thousands (its fonts, colours, styles, lists).
inline constexpr qint64 TextHeaderGroups = 1'048'576;

// Lines of a text file that are shown by number when they are passed over.
inline constexpr int ShownRejectedLines = 10;

} // namespace platform::limits
