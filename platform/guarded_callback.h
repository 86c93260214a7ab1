// A stored callable that is dropped once the object it belongs to has gone.
#pragma once

#include <functional>
#include <utility>

#include "engine/base/ref.h"

namespace zubrel {

// Holds one answer handler. With an owner, the handler runs only while the owner lives, so
// a late answer never reaches a closed screen; without one it always runs.
template <typename... Args>
class GuardedCallback {
  public:
    GuardedCallback() = default;
    GuardedCallback(std::function<void(Args...)> handler, engine::Ref* owner)
        : handler_(std::move(handler)), owner_(owner), owned_(owner != nullptr) {}

    // True when a handler is stored and its owner (if any) is alive.
    bool callable() const { return handler_ && (!owned_ || owner_.get() != nullptr); }

    // Runs the handler when callable; true when it ran.
    bool run(Args... args) const {
        if (!callable()) {
            return false;
        }
        handler_(args...);
        return true;
    }

    // Hands the handler over and leaves this one empty.
    GuardedCallback take() { return std::exchange(*this, GuardedCallback()); }

  private:
    std::function<void(Args...)> handler_;
    engine::WeakPtr<engine::Ref> owner_;
    bool owned_ = false;
};

}  // namespace zubrel
