// The challenge selection: one card per challenge mode, each starting its mode for 2 energy.
#pragma once

#include "app/base_layer.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/ui/widget.h"

namespace engine {
class FiniteTimeAction;
}

namespace engine::ui {
class Button;
class ImageView;
class Text;
}  // namespace engine::ui

namespace zubrel {

class MainLayer;
class StringManager;

// Slides in the skilled, master and perfect cards with the world's and the player's best;
// releasing a card pays for its mode and restarts the round in it, the home button goes back
// to a new main scene in normal mode.
class ChallengeLayer : public BaseLayer {
  public:
    // The cards in their order; a card's tag is its index + 1.
    static constexpr int kCards = 3;

    static ChallengeLayer* create() { return engine::create<ChallengeLayer>(); }
    ~ChallengeLayer() override;
    bool init() override;
    // The same as the home button.
    void onAndroidBack() override;

    // Makes the round controller open this screen (added to the round, see setMainLayer).
    static void installOnRounds();

    // The round controller (not owned); shows the HUD's energy panel.
    void setMainLayer(MainLayer* layer);
    // The drink's background and tray, and the home button.
    void initBG();
    // The title and the three cards, off the screen to the right.
    void initmovelayer();
    // Slides the title and the cards in, or back out to the right.
    void runenteraction();
    void runoutaction();
    // Touches of the cards' backgrounds: press, move, release, cancel.
    void buttoncallback(engine::Ref* sender, engine::ui::TouchEventType type);
    // Back to a new main scene in normal mode, after the slide-out.
    void backbuttoncallback(engine::Ref* sender);

  private:
    void fillCard(int index);
    engine::FiniteTimeAction* slideAll(float dx, bool in, float gap);
    void payForCard(int index);
    // No card or home press counts from now on (a mode was paid for, or home was chosen).
    void lockChoices();

    engine::Size size_;
    engine::WeakPtr<MainLayer> mainLayer_;
    StringManager* strings_ = nullptr;
    engine::Node* cardHolder_ = nullptr;
    engine::Node* cards_[kCards] = {};
    engine::ui::Button* homeButton_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::ImageView* playImages_[kCards] = {};
    bool choiceMade_ = false;
};

}  // namespace zubrel
