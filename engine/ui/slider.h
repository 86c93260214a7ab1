// The slider widget: a bar, the filled part up to the percent, and a ball at its end.
#pragma once

#include <string>

#include "engine/ui/picture_renderer.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// Its size is the bar picture's. Percent values outside 0..100 are kept as given but shown
// clamped (above 100 shows full). With touches on, dragging along it sets the percent.
class Slider : public Widget {
  public:
    static Slider* create();
    bool init() override;

    // The pictures; false (logged) when one cannot be found.
    bool loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadProgressBarTexture(const std::string& name,
                                TextureResType type = TextureResType::LOCAL);
    bool loadSlidBallTextures(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setPercent(int percent);
    int getPercent() const { return percent_; }

    void setContentSize(Size size) override;
    PictureRenderer* getBarRenderer() const { return bar_.get(); }
    PictureRenderer* getProgressRenderer() const { return progress_.get(); }
    PictureRenderer* getBallRenderer() const { return ball_.get(); }

  protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;

  private:
    void placeParts();
    void percentFromTouch(const Touch& touch);

    RefPtr<PictureRenderer> bar_;
    RefPtr<PictureRenderer> progress_;
    RefPtr<PictureRenderer> ball_;
    int percent_ = 0;
    bool sized_ = false;
};

}  // namespace engine::ui
