// The strip at the top of most screens: coins, and energy where a mode costs it.
#pragma once

#include <functional>

#include "app/base_layer.h"
#include "rounds/buy_type.h"
#include "rounds/game_type.h"

namespace engine::ui {
class Button;
class ImageView;
class Text;
}  // namespace engine::ui

namespace zubrel {

// Shows the game state's coins and energy, and once a second brings them up to date, counts
// down to the next energy point and grants it when it is due.
class HUDLayer : public BaseLayer {
  public:
    // Builds the energy shop panel in the given view (with its not-enough animation when
    // asked); the shop installs it. Null means the panel cannot be shown.
    using ShopPanelFactory = std::function<engine::Node*(BuyType type, bool notEnough)>;

    // A HUD built from "cs/hud_ch.csb"; null when the layout cannot be built.
    static HUDLayer* create() { return engine::create<HUDLayer>(); }
    ~HUDLayer() override;
    bool init() override;

    // Installs how the coin and energy buttons, and a refused spend, build the shop panel.
    static void setShopPanelFactory(ShopPanelFactory factory);
    // Adds the shop panel to the HUD's parent at z-order 100 and pops it in; false (logged)
    // when no panel can be shown.
    bool openShopPanel(BuyType type, bool notEnough);

    // Stores the mode; NormalMode hides the energy panel, any other mode shows it.
    void setGameType(GameType type);
    GameType getGameType() const { return gameType_; }
    // The energy button, icon, count and plus, and the time to the next point while energy
    // is below full.
    void showEnergyPanel();
    void hideEnergyPanel();

    // Shows the number without animation.
    void setCoin(int coins);
    // Shows the number with the coin flip, the text pop and the coin sound.
    void updateCoin(int coins);
    // Runs updateCoin(coins) once after `delay`; returns when its animation will have ended.
    float scheduleUpdateCoin(int coins, float delay);
    // Shows energy as "n/20" with the icon flip, the text pop and the coin sound.
    void updateEnergy(int energy);
    // A heart leaves the energy icon (0.5 s) and, 0.2 s later, `callback` runs.
    void runEnergyMinus(std::function<void()> callback);
    // The one-second tick: follow the game state and regenerate energy.
    void updateState(float dt);

    // The tree of "cs/hud_ch.csb".
    engine::Node* getRoot() const { return root_; }

  private:
    // The energy text's number (before the "/").
    int shownEnergy() const;
    // The time to the next point, or a hidden time text at full energy.
    void showEnergyTime(int energy, int64_t now);
    void setEnergyTimeVisible(bool visible);
    // Shrinks the strip to a screen narrower than the design, so both bars stay whole.
    void fitNarrowScreen();

    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::ui::ImageView* coinIcon_ = nullptr;
    engine::ui::Text* coinText_ = nullptr;
    GameType gameType_ = NormalMode;
    engine::ui::Button* coinButton_ = nullptr;
    engine::ui::Button* energyButton_ = nullptr;
    engine::ui::ImageView* energyIcon_ = nullptr;
    engine::ui::Text* energyText_ = nullptr;
    engine::ui::Text* energyTimeText_ = nullptr;
    engine::Node* energyPlus_ = nullptr;
    int pendingCoins_ = 0;
    bool energyPanelShown_ = true;
};

}  // namespace zubrel
