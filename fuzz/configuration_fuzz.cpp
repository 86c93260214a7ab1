// libFuzzer entry: configuration text must be taken or refused with a reason, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/config/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    engine::Configuration& configuration = *engine::Configuration::getInstance();
    const bool clean =
        configuration.loadText(std::string_view(reinterpret_cast<const char*>(data), size));
    // A clean load is a usable one; every known key reads back.
    if (clean && !configuration.fault().empty()) {
        __builtin_trap();
    }
    for (const std::string& key : engine::Configuration::knownKeys()) {
        (void)configuration.getString(key);
    }
    return 0;
}
