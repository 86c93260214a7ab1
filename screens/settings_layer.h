// The settings screen: sound, featured apps, fan page, rating, profile and language.
#pragma once

#include "app/base_layer.h"

namespace engine {
class Scene;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace zubrel {

class Drink;

// A whole scene reached from the main menu. While a dialog opened here is up (and for 0.3 s
// after it posts "CoverStateChange") the back key leaves the screen alone; "ChangeLanguage"
// re-reads every text.
class SettingsLayer : public SceneLayer {
  public:
    // The notifications the screen observes.
    static constexpr const char* kChangeLanguage = "ChangeLanguage";
    static constexpr const char* kCoverStateChange = "CoverStateChange";

    static SettingsLayer* create() { return engine::create<SettingsLayer>(); }
    // A new scene holding one settings screen.
    static engine::Scene* createScene();
    ~SettingsLayer() override;
    bool init() override;
    void onAndroidBack() override;

    void initUI(engine::Size size);
    void btnBackClicked();
    void btnSoundClicked();
    void btnRestoreClicked();
    void btnLikeFacebookClicked();
    void btnRateClicked();
    void btnProfileClicked();
    void btnLanClicked();
    void coverStateChange(engine::Ref* sender);
    void languageChange(engine::Ref* sender);

    bool isCovered() const { return covered_; }

  private:
    // Titles every button and the title in the current language and font.
    void setTexts();

    const Drink* drink_ = nullptr;
    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Button* rateButton_ = nullptr;
    engine::ui::Button* profileButton_ = nullptr;
    engine::ui::Button* languageButton_ = nullptr;
    engine::ui::Button* soundButton_ = nullptr;
    engine::ui::Button* restoreButton_ = nullptr;
    engine::ui::Button* likeFacebookButton_ = nullptr;
    bool covered_ = false;
};

}  // namespace zubrel
