// libFuzzer entry: picture bytes must decode to whole RGBA rows or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "engine/resources/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    engine::Image image;
    if (image.initWithImageData(data, size) &&
        image.getData().size() != static_cast<std::size_t>(image.getWidth()) *
                                      static_cast<std::size_t>(image.getHeight()) * 4) {
        __builtin_trap();
    }
    return 0;
}
