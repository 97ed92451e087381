#pragma once

#include <QString>

#include <exception>

namespace platform {

// The readable (demangled) type name of an exception, e.g. "std::out_of_range".
QString exceptionTypeName(const std::exception &error);
// The type name of the exception being handled inside a catch (...) block.
QString currentExceptionTypeName();

} // namespace platform
