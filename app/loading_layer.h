// The process-wide loading overlay: a spinner that blocks touches and the back key.
#pragma once

#include "app/base_layer.h"
#include "app/high_level_cover.h"
#include "engine/base/ref.h"

namespace zubrel {

// Shown while a server request or a host operation is under way. At most one exists; it is
// a high-level cover while it is on stage.
class LoadingLayer : public HighLevelCover<SceneLayer> {
  public:
    LoadingLayer() : HighLevelCover(false) {}
    // The overlay, built on first use after the previous one was hidden (or went away with
    // its scene); null only when it cannot be built.
    static LoadingLayer* getInstance();
    // Puts the overlay on the running scene; an overlay already there stays as it is.
    static void showLoadingLayer();
    // Removes and forgets the overlay if there is one; in every case the cover state is
    // cleared 0.3 s later.
    static void hideLoadingLayer();

    static LoadingLayer* create() { return engine::create<LoadingLayer>(); }
    bool init() override;
    // The overlay ignores the back key while it is up.
    void onAndroidBack() override;
    // Installs the listener that swallows every touch.
    virtual void prepareTouch();

  private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};

}  // namespace zubrel
