// The rank-up dialog the duel result opens when the player has entered a top tier: the rank,
// two shares and OK.
#pragma once

#include <string>

#include "app/base_touch_layer.h"

namespace engine::ui {
class Text;
}

namespace zubrel {

class RankUpLayer : public BaseTouchLayer {
  public:
    static RankUpLayer* create() { return engine::create<RankUpLayer>(); }
    ~RankUpLayer() override;
    bool init() override;

    void initUI(engine::Size size);
    void setRankUp(int rank);
    void btnOKClicked();
    void btnFacebookClicked();
    void btnTwitterClicked();

    // "I ranked Top <rank> in Sorvela game! Can you beat me?", at most 99 characters.
    static std::string shareText(int rank);
    int getRank() const { return rank_; }

  private:
    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::ui::Text* rankText_ = nullptr;
    int rank_ = 0;
};

}  // namespace zubrel
