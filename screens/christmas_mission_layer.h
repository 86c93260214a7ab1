// The monthly seasonal mission: duel wins this month against the 10 / 50 / 100 milestones.
#pragma once

#include "app/base_touch_layer.h"
#include "app/high_level_cover.h"

namespace engine::ui {
class Button;
class ImageView;
}  // namespace engine::ui

namespace zubrel {

// A modal high-level cover that shows "MonthlyWinCount201701" against the milestones.
class ChristmasMissionLayer : public HighLevelCover<BaseTouchLayer> {
  public:
    static ChristmasMissionLayer* create() { return engine::create<ChristmasMissionLayer>(); }
    ~ChristmasMissionLayer() override;
    bool init() override;
    void onAndroidBack() override;

    // Closes the dialog and clears the cover state at once.
    void btnOKClicked();

  private:
    void localise();
    void showWins(int wins);

    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::ui::ImageView* panel_ = nullptr;
    engine::ui::Button* okButton_ = nullptr;
};

}  // namespace zubrel
