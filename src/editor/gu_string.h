#pragma once

#include <QString>

// Splitting a file name at its last ".".
namespace GUString {

// The name without its last "." and what follows; the name itself when it holds no ".".
QString getPrefix(const QString &name);
// What follows the last "."; empty when the name holds no ".".
QString getSuffix(const QString &name);

} // namespace GUString
