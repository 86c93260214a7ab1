// Actions that take effect at once: call-backs, showing, hiding, removal.
#pragma once

#include <functional>

#include "engine/actions/action.h"

namespace engine {

// Calls a function.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);

  protected:
    void execute() override;

  private:
    std::function<void()> function_;
};

// Makes the target visible.
class Show : public ActionInstant {
  public:
    static Show* create();
    bool init() { return true; }

  protected:
    void execute() override;
};

// Hides the target.
class Hide : public ActionInstant {
  public:
    static Hide* create();
    bool init() { return true; }

  protected:
    void execute() override;
};

// Removes the target from its parent.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

  protected:
    void execute() override;

  private:
    bool cleanup_ = true;
};

}  // namespace engine
