// Base classes of actions: something that changes a node over time, stepped once per frame.
#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

// Tag of an action that has none.
inline constexpr int kActionTagInvalid = -1;

// An action runs on one target node at a time, from startWithTarget until it is done or stopped.
class Action : public Ref {
  public:
    // Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target);
    // Detaches from the target; a stopped action makes no further changes.
    virtual void stop();
    // True once the action has nothing more to do.
    virtual bool isDone() const = 0;
    // Advances by one frame's seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t);

    // The node the action is running on, or null when not running.
    Node* getTarget() const { return target_; }
    // The node the action was started on, even after it stopped.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

  private:
    int tag_ = kActionTagInvalid;
};

// An action with a known duration in seconds; the building block of sequences and spawns.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

  protected:
    float duration_ = 0;
};

// An action spread over its duration. It completes on the first step whose elapsed time
// reaches the duration; a zero duration completes in its first step.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return started_ && elapsed_ >= duration_; }
    void step(float dt) override;
    // Seconds run so far.
    float getElapsed() const { return elapsed_; }

  protected:
    bool initWithDuration(float duration);

  private:
    float elapsed_ = 0;
    bool started_ = false;
};

// An action that happens at once, in its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    void update(float t) override;

  protected:
    // The one-time effect.
    virtual void execute() = 0;

  private:
    bool done_ = false;
};

}  // namespace engine
