// libFuzzer entry: a settings file's text must be read or refused, never crash, and whatever is
// read must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/store/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, engine::Value> values;
    std::string error;
    if (!engine::settings_text::parse(text, values, error)) {
        return 0;
    }
    std::map<std::string, engine::Value> again;
    const std::string written = engine::settings_text::serialise(values);
    if (!engine::settings_text::parse(written, again, error) ||
        engine::settings_text::serialise(again) != written) {
        __builtin_trap();
    }
    return 0;
}
