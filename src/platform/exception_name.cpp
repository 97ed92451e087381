/*
 * Gives the readable type name of an exception, demangled through the C++ ABI, from the object or
 * from the exception being handled.
 */
#include "exception_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform {

namespace {

QString demangle(const char *mangled)
{
    if (!mangled)
        return QStringLiteral("unbekannte Ausnahme");
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // A name that cannot be demangled is returned as it is; fromLatin1 copies before the buffer is
    // freed.
    return QString::fromLatin1(status == 0 && readable ? readable.get() : mangled);
}

} // namespace

QString exceptionTypeName(const std::exception &error)
{
    return demangle(typeid(error).name());
}

QString currentExceptionTypeName()
{
    const std::type_info *type = abi::__cxa_current_exception_type();
    return demangle(type ? type->name() : nullptr);
}

} // namespace platform
