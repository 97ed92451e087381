/*
 * Holds the one conversion shared by the whole program: setDocumentRtfConversion swaps it,
 * documentRtfConversion lends it out or throws.
 */
#include "richtext/model/document_rtf_conversion.h"

#include <utility>

namespace {

std::shared_ptr<const DocumentRtfConversion> &registeredRtfConversion()
{
    static std::shared_ptr<const DocumentRtfConversion> conversion;
    return conversion;
}

} // namespace

NoRtfConversionError::NoRtfConversionError()
    : std::logic_error("No RTF conversion is registered: the program registers it once at start-up "
                       "(registerRtfConversion)")
{
}

std::shared_ptr<const DocumentRtfConversion>
setDocumentRtfConversion(std::shared_ptr<const DocumentRtfConversion> conversion)
{
    return std::exchange(registeredRtfConversion(), std::move(conversion));
}

const DocumentRtfConversion &documentRtfConversion()
{
    const auto &conversion = registeredRtfConversion();
    if (!conversion)
        throw NoRtfConversionError();
    // The reference is valid only while someone owns the conversion; a caller of
    // setDocumentRtfConversion that drops the returned pointer may end it.
    return *conversion;
}
