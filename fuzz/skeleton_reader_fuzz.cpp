// libFuzzer entry: skeleton XML must give a skeleton or be refused with a reason, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/skeleton/skeleton_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto skeleton = engine::skeleton::readSkeleton(
        std::string(reinterpret_cast<const char*>(data), size), error);
    if (!skeleton && error.empty()) {
        __builtin_trap();
    }
    return 0;
}
