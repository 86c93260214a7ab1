// Localised texts in the interface font, as every screen fills its layout's text nodes.
#pragma once

#include <string>

namespace engine::ui {
class Text;
}

namespace zubrel {

// Shows the localised text of `key` in the interface font; a font size above 0 replaces the
// layout's size; a text with a fixed area is made smaller until it fits it. A null text is
// ignored (its lookup has already been logged).
void setLocalizedText(engine::ui::Text* text, const std::string& key, float fontSize = 0);
// Shows `value` (a player's name, a text built from one) as it stands; a text with a fixed
// area is made smaller until it fits it, as above.
void setFittedText(engine::ui::Text* text, const std::string& value);

}  // namespace zubrel
