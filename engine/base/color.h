// Colours: 8-bit RGB and RGBA, and float RGBA.
#pragma once

#include <cstdint>

namespace engine {

// 8-bit RGB.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

// 8-bit RGBA.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Float RGBA in 0..1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;

    static constexpr Color4F from(Color4B c) {
        return {c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, c.a / 255.0F};
    }
};

namespace colors {
inline constexpr Color3B white{255, 255, 255};
inline constexpr Color3B black{0, 0, 0};
inline constexpr Color3B red{255, 0, 0};
}  // namespace colors

}  // namespace engine
