// Font files the text tests measure with, from Debian's font packages (scripts/packages.txt).
#pragma once

namespace text_test {

// fonts-dejavu-core: 2048 units per em, ascender 1901, line gap such that 24 px lines are 28.
inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// fonts-noto-core.
inline constexpr const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
inline constexpr const char* kNotoSansThai =
    "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
// fonts-noto-cjk.
inline constexpr const char* kNotoSansCjk =
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

}  // namespace text_test
