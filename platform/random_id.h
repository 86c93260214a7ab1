// Identifiers made on this device: 128 random bits as 32 lowercase hex digits.
#pragma once

#include <string>

namespace zubrel {

// A new random identifier.
std::string newRandomId();

}  // namespace zubrel
