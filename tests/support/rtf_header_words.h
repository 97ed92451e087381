#pragma once

// The words a reader of RTF may take for a part of a document's header, or for another group
// that holds no text (information, headers and footers, pictures), as they stand behind their
// backslash: a text that names them is still text.
inline constexpr const char *kRtfHeaderWords[] = {
    "rtf1",      "fonttbl",   "colortbl",    "stylesheet", "filetbl",     "info",
    "pict",      "header",    "footer",      "upr",        "*\\defchp",   "*\\defpap",
    "*\\generator", "*\\rsidtbl", "*\\revtbl", "*\\listtable", "*\\listoverridetable",
};
