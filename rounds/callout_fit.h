// How the round's callouts (verdicts, prompts, the duel's countdown) fit across the screen.
#pragma once

namespace engine::ui {
class Text;
}

namespace zubrel {

// The text at the layout's size, lowered until it fits across the screen (less a margin on
// each side) at the top of a pop to `popScale`, though never below a legible size.
void fitAcrossScreen(engine::ui::Text* node, float layoutSize, float popScale);

}  // namespace zubrel
