#pragma once

#include <array>
#include <cstdint>

// The published initial tables of the Blowfish cipher, written into the program once and
// shared by every cipher object.
namespace BlowfishHelper {

extern const std::array<uint32_t, 18> ORIG_P;
extern const std::array<std::array<uint32_t, 256>, 4> ORIG_S;

} // namespace BlowfishHelper
