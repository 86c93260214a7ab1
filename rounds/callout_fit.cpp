#include "rounds/callout_fit.h"

#include "engine/ui/text.h"
#include "rounds/table_layout.h"

namespace zubrel {
namespace {

// Callouts keep this far from the screen's sides and are no smaller than this.
constexpr float kCalloutMargin = 16;
constexpr float kSmallestCallout = 24;

}  // namespace

void fitAcrossScreen(engine::ui::Text* node, float layoutSize, float popScale) {
    node->setFontSize(layoutSize);
    const float room = (table::windowSize().width - 2 * kCalloutMargin) / popScale;
    node->shrinkToFit({room, 0}, kSmallestCallout);
}

}  // namespace zubrel
