// libFuzzer entry: texture atlas XML must give an atlas or be refused with a reason, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/skeleton/texture_atlas_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto atlas = engine::skeleton::readTextureAtlas(
        std::string(reinterpret_cast<const char*>(data), size), error);
    if (!atlas && error.empty()) {
        __builtin_trap();
    }
    return 0;
}
