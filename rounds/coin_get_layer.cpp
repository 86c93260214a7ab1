/*
 * Shows the payout animation: loads the layout, writes the coin amount into it and plays the
 * layout's own timeline; without the layout init() fails.
 */
#include "rounds/coin_get_layer.h"

#include "app/screen_layout.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline_action.h"
#include "engine/ui/text.h"

namespace zubrel {

namespace {
constexpr const char* kLayout = "cs/coinget.csb";
}

bool CoinGetLayer::init() {
    if (!SceneLayer::init()) {
        return false;
    }
    root_ = addScreenLayout(this, kLayout);
    if (!root_) {
        return false;
    }
    score_ = layoutNode<engine::ui::Text>(root_, "txt_score_2");
    if (auto* coins = layoutNode<engine::ui::Text>(root_, "Text_2")) {
        coins->setString(kShownCoins);
    }
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kLayout)) {
        root_->runAction(timeline);
        // The last argument is the loop flag: frames 0 to 23 run once and stop.
        timeline->gotoFrameAndPlay(0, 23, false);
    }
    return true;
}

}  // namespace zubrel
