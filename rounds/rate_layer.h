// The one-time request for a store rating, shown over the result screen after a good round.
#pragma once

#include "app/base_touch_layer.h"
#include "engine/base/ref.h"

namespace zubrel {

class ResultLayer;

// A modal prompt with three answers. Every answer closes it and gives the result panel its
// buttons back; "rate it" and "no thanks" keep it away for good, "maybe later" and the back
// key until the game is started again.
class RateLayer : public BaseTouchLayer {
  public:
    // A prompt built from "cs/rate.csb"; null when the layout cannot be built.
    static RateLayer* create() { return engine::create<RateLayer>(); }
    bool init() override;
    // The back key answers like "maybe later".
    void onAndroidBack() override;

    // The result panel waiting for the answer (not owned; may be none).
    void setResultLayer(ResultLayer* resultLayer);

    // The answers.
    void btnRateClicked();
    void btnLaterClicked();
    void btnNoThanksClicked();

    // The tree of "cs/rate.csb".
    engine::Node* getRoot() const { return root_; }

  private:
    // Silences the prompt for this run, writing "rate_status" for good when `forGood`, hands
    // the panel its buttons back and closes the prompt.
    void answer(bool forGood);

    engine::Node* root_ = nullptr;
    engine::WeakPtr<ResultLayer> resultLayer_;
};

}  // namespace zubrel
