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
inline constexpr qint64 EditorFileBytes = 50LL * 1024 * 1024;    // a text file the editor loads, or one
                                                                  // dropped into a text, without the data
                                                                  // of the pictures it holds
inline constexpr qsizetype FieldCharacters = 1000;                 // one field of an imported line
inline constexpr qint64 SiblingRows = 100'000;                     // one table of another program's database
inline constexpr qint64 PicturePixels = 64LL * 1024 * 1024;       // one picture, in pixels
inline constexpr qint64 PictureBytes = 64LL * 1024 * 1024;        // one picture's encoded bytes
inline constexpr qint64 TextPictureBytes = 4 * PictureBytes;      // the encoded bytes of all pictures of
                                                                  // one text in the editor
// A text file the editor loads, in all: its text and its pictures' bytes as RTF writes them (two
// hexadecimal digits a byte; the document XML's Base64 takes less).
inline constexpr qint64 EditorFileCeiling = EditorFileBytes + 2 * TextPictureBytes;

// Lines of a text file that are shown by number when they are passed over.
inline constexpr int ShownRejectedLines = 10;

} // namespace platform::limits
