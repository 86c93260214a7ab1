// Keys the engine reports; the back key is one constant on every platform.
#pragma once

namespace engine {

enum class KeyCode {
    Unknown,
    // Android's back button; Escape and Backspace on the desktop.
    Back,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
};

}  // namespace engine
