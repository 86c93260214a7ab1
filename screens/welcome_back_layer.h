// The one-time announcement that the challenge modes are open, with the greeting mascot.
#pragma once

#include "app/base_layer.h"
#include "app/high_level_cover.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zubrel {

class FontManager;
class MainLayer;
class StringManager;

// Shown instead of the result screen when a normal round opens the challenges. A high-level
// cover while it is up: its button opens the challenge selection, the back key goes home.
class WelcomeBackLayer : public HighLevelCover<BaseLayer> {
  public:
    static WelcomeBackLayer* create() { return engine::create<WelcomeBackLayer>(); }
    ~WelcomeBackLayer() override;
    bool init() override;
    // Leaves for a new main scene with the menu, not for the challenge selection.
    void onAndroidBack() override;

    // Makes the round controller open this announcement (at z-order 100).
    static void installOnRounds();

    // The round controller (not owned).
    void setMainLayer(MainLayer* layer);
    // The panel from "cs/Layer.csb".
    void initUI();
    // Opens the challenge selection and goes away.
    void buttoncallback(engine::Ref* sender);

  private:
    engine::Size size_;
    engine::WeakPtr<MainLayer> mainLayer_;
    StringManager* strings_ = nullptr;
    FontManager* fonts_ = nullptr;
    engine::Node* root_ = nullptr;
};

}  // namespace zubrel
