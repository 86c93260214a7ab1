// The friend-code dialog: shows the player's own code and takes a friend's.
#pragma once

#include "app/base_touch_layer.h"
#include "engine/base/ref.h"

namespace engine {
class Sprite;
namespace ui {
class ImageView;
class TextField;
}  // namespace ui
}  // namespace engine

namespace zubrel {

class VSMatchLayer;

// OK with an 8-character code pays nothing yet: it hands the code to the matchmaking screen,
// which spends the energy once the friend's round has arrived.
class VSUserLayer : public BaseTouchLayer {
  public:
    static VSUserLayer* create() { return engine::create<VSUserLayer>(); }
    bool init() override;

    void setVSMatchLayer(VSMatchLayer* screen);
    void btnOKClicked();
    void btnCloseClicked();
    // Back closes the dialog, and only the dialog.
    void onAndroidBack() override;
    // Share the player's code through the social network and the short-message network.
    void btnFacebookClicked();
    void btnTwitterClicked();
    // The hand pointing at the code field.
    void showRewardGuide();
    engine::ui::TextField* getCodeField() const { return codeField_; }

  private:
    // Leaves the screen beneath covered for the grace that lets this back-key release pass.
    void close();

    engine::Node* root_ = nullptr;
    engine::ui::ImageView* panel_ = nullptr;
    engine::ui::TextField* codeField_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::WeakPtr<VSMatchLayer> matchLayer_;
};

}  // namespace zubrel
