// The player's profile dialog: name, nationality with flag, avatar and the social binding.
#pragma once

#include "app/base_touch_layer.h"
#include "engine/base/ref.h"
#include "online/net_image.h"
#include "screens/nationality_select_layer.h"

namespace engine {
class Sprite;
namespace ui {
class Text;
class TextField;
}  // namespace ui
}  // namespace engine

namespace zubrel {

// Opened over the settings screen and the matchmaking screen. A saved name is uploaded with
// the profile; the nationality row opens the nationality list, whose choice shows here within
// half a second. Closing posts "CoverStateChange"; while the list is open the back key is the
// list's alone.
class ProfileLayer : public BaseTouchLayer, public NationalityListOwner {
  public:
    static ProfileLayer* create() { return engine::create<ProfileLayer>(); }
    ~ProfileLayer() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onAndroidBack() override;

    void initUI(engine::Size size);
    void btnBackClicked();
    void btnSaveClicked();
    void btnFacebookClicked();
    void btnNationalClicked();
    // Shows the current player's nationality name and flag.
    void updateInfo(float dt);

    void nationalityListClosed() override;

    NationalitySelectLayer* getOpenList() const { return openList_.get(); }
    bool isListOpen() const { return listOpen_; }
    engine::ui::TextField* getNameInput() const { return nameInput_; }
    NetImage* getAvatarLoader() const { return avatarLoader_.get(); }

  private:
    // The name, nationality and avatar of the current player record.
    void showPlayer();
    // The avatar rule: a picture URL is downloaded, an avatar number shows its placeholder.
    void applyAvatarRule(const std::string& icon);
    void close();
    // Lowers the name field's font until the name fits the field (a long name stays whole).
    void fitNameInput();

    engine::WeakPtr<NationalitySelectLayer> openList_;
    // Whether the list is open, or closed by a back key still being handed out.
    bool listOpen_ = false;
    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* nameText_ = nullptr;
    engine::ui::Text* nationalityText_ = nullptr;
    engine::Sprite* flag_ = nullptr;
    engine::ui::TextField* nameInput_ = nullptr;
    float nameInputFontSize_ = 0;
    engine::Sprite* avatar_ = nullptr;
    engine::RefPtr<NetImage> avatarLoader_;
};

}  // namespace zubrel
