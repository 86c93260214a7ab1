// Exponential easing of another action's progress.
#pragma once

#include "engine/actions/action.h"

namespace engine {

// Base of easings: runs the inner action with a reshaped progress curve.
class EaseAction : public ActionInterval {
  public:
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    // Maps linear progress to eased progress.
    virtual float ease(float t) const = 0;

  private:
    RefPtr<ActionInterval> inner_;
};

// Starts slowly and speeds up.
class EaseExponentialIn : public EaseAction {
  public:
    static EaseExponentialIn* create(ActionInterval* action);

  protected:
    float ease(float t) const override;
};

// Starts fast and slows down.
class EaseExponentialOut : public EaseAction {
  public:
    static EaseExponentialOut* create(ActionInterval* action);

  protected:
    float ease(float t) const override;
};

// Slow at both ends.
class EaseExponentialInOut : public EaseAction {
  public:
    static EaseExponentialInOut* create(ActionInterval* action);

  protected:
    float ease(float t) const override;
};

}  // namespace engine
