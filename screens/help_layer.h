// The two-page help over the menu or the first round: tap to turn, tap again to close.
#pragma once

#include "app/base_layer.h"
#include "app/high_level_cover.h"
#include "engine/input/event_listener.h"

namespace engine::ui {
class PageView;
}

namespace zubrel {

// Explains the pour (page 0) and the verdicts (page 1). A high-level cover while it is up.
class HelpLayer : public HighLevelCover<BaseLayer> {
  public:
    static HelpLayer* create() { return engine::create<HelpLayer>(); }
    // Hands the rounds how their first round opens the help.
    static void installOnRounds();
    ~HelpLayer() override;
    bool init() override;
    void onAndroidBack() override;
    // Installs the swallowing listener that turns taps into page turns.
    virtual void prepareTouch();

    // Builds the pages from "cs/help.csb".
    void initUI();
    // Keeps the page dot under the current page.
    void pageViewCallback(engine::Ref* sender, int event);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

  private:
    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::ui::PageView* pages_ = nullptr;
    engine::Node* dot_ = nullptr;
    float dotBaseX_ = 0;
    int taps_ = 0;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};

}  // namespace zubrel
