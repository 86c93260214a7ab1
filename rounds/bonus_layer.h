// The daily bonus panel: 30 coins paid on opening and a rewarded video offered for more.
#pragma once

#include "app/base_layer.h"
#include "app/high_level_cover.h"
#include "engine/base/ref.h"
#include "engine/input/event_listener.h"

namespace zubrel {

class MainLayer;

// A full-screen high-level cover over the main menu. Closing it, by button or back key,
// keeps the coins already paid.
class BonusLayer : public HighLevelCover<SceneLayer> {
  public:
    // The coins each daily bonus pays.
    static constexpr int kBonusCoins = 30;

    static BonusLayer* create() { return engine::create<BonusLayer>(); }
    bool init() override;
    void onAndroidBack() override;

    // The round controller that receives the video's payout (not owned).
    void setMainLayer(MainLayer* layer);
    // Stores now as the last bonus time and adds the bonus to the coins.
    void addBonusCoins();
    // Asks for a rewarded video paid to the round controller, and closes the panel.
    void btnMoreCoinBtnClicked();
    // Closes the panel and clears the cover state at once.
    void btnCloseBtnClicked();

  private:
    void addTexts();
    void addButtons();
    void closeNow();

    engine::WeakPtr<MainLayer> mainLayer_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};

}  // namespace zubrel
