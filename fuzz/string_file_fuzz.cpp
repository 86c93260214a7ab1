// libFuzzer entry: a string file's text must fill the table or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/strings/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unordered_map<std::string, std::string> table;
    std::string error;
    if (!zubrel::parseStringTable(std::string_view(reinterpret_cast<const char*>(data), size),
                                  table, error) &&
        !table.empty()) {
        // A refused file adds nothing.
        __builtin_trap();
    }
    return 0;
}
