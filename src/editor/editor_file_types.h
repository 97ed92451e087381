#pragma once

#include "platform/file_types.h"

// The text editor's file types, registered once at start-up.
namespace DemoFiletypes {

void _Initialize();
const FileTypes::FileType &RUZ_RTF();
const FileTypes::FileType &RUZ_TEXT();
const FileTypes::FileType &RUZ_XML();
// The type names of the editor's open dialog, joined by ";".
QString openFilterNames();

} // namespace DemoFiletypes

namespace RTFParserFileTypes {

void _Initialize();

} // namespace RTFParserFileTypes
