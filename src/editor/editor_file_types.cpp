/*
 * Registers the editor's file types under fixed names and finds them again by name. Each getter
 * registers before its lookup, so it works even when `_Initialize` has not been called yet.
 */
#include "editor/editor_file_types.h"

namespace {

// Splits the extensions at ";" and gives each a leading dot unless it has one: "xml;txt;rtf"
// becomes .xml, .txt and .rtf, while ".pdf" stays.
FileTypes::FileType type(const char *name, const char *extensions, const char *macType, const char *macCreator)
{
    FileTypes::FileType made;
    made.name = QString::fromLatin1(name);
    for (QString extension : QString::fromLatin1(extensions).split(u';', Qt::SkipEmptyParts))
        made.extensions << (extension.startsWith(u'.') ? extension : u'.' + extension);
    made.macType = QString::fromLatin1(macType);
    made.macCreator = QString::fromLatin1(macCreator);
    return made;
}

} // namespace

namespace DemoFiletypes {

void _Initialize()
{
    FileTypes::registerType(type("RUZ RTF", "rtf", "RTF", "fmTx"));
    FileTypes::registerType(type("RUZ TEXT", "txt", "TEXT", "fmTx"));
    FileTypes::registerType(type("RUZ XML", "xml", "FTCx", "fmTx"));
    FileTypes::registerType(type("RUZ ANY", "xml;txt;rtf", "????", "fmTx"));
    FileTypes::registerType(type("PDF", ".pdf", "PDF", "prvw"));
    FileTypes::registerType(type("HTML", "html", "????", "????"));
}

const FileTypes::FileType &RUZ_RTF()
{
    _Initialize();
    return FileTypes::byName(QStringLiteral("RUZ RTF"));
}

const FileTypes::FileType &RUZ_TEXT()
{
    _Initialize();
    return FileTypes::byName(QStringLiteral("RUZ TEXT"));
}

const FileTypes::FileType &RUZ_XML()
{
    _Initialize();
    return FileTypes::byName(QStringLiteral("RUZ XML"));
}

// Leaves out "RUZ ANY", PDF and HTML. As ";" separates the names, no type name may contain it.
QString openFilterNames()
{
    return RUZ_RTF().name + u';' + RUZ_TEXT().name + u';' + RUZ_XML().name;
}

} // namespace DemoFiletypes

namespace RTFParserFileTypes {

// The getters above do not run this registration, so it needs its own call.
void _Initialize()
{
    FileTypes::registerType(type("application/rtf", ".rtf", "TEXT", "MSWD"));
}

} // namespace RTFParserFileTypes
