/*
 * Draws four 32-bit words from the system's random device and writes them as hex.
 */
#include "platform/random_id.h"

#include <cstdint>
#include <random>
#include <sstream>

namespace zubrel {

std::string newRandomId() {
    std::random_device random;
    std::ostringstream text;
    text << std::hex;
    for (int word = 0; word < 4; ++word) {
        const uint32_t bits = random();
        // Highest digit first, one at a time, which keeps leading zeros: 0x2a gives "0000002a".
        for (int shift = 28; shift >= 0; shift -= 4) {
            text << ((bits >> shift) & 0xFU);
        }
    }
    return text.str();
}

}  // namespace zubrel
