// A non-owning pointer to a listener interface that reads null once the object behind it is
// destroyed, when that object is a Ref; the pointer form of a back-pointer to a delegate.
#pragma once

#include "engine/base/ref.h"

namespace engine {

// Watches `I` through the Ref it is part of. A listener that is no Ref (a plain object of a
// test or tool) cannot be watched: its owner keeps it alive for as long as it is set.
template <typename I>
class WeakInterface {
  public:
    WeakInterface() = default;
    WeakInterface(I* target)  // NOLINT(google-explicit-constructor)
        : target_(target), owner_(dynamic_cast<Ref*>(target)), watched_(owner_.get() != nullptr) {}

    // The listener, or null once its object has been destroyed.
    I* get() const { return watched_ && !owner_ ? nullptr : target_; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Whether this names `target` (also after it has gone).
    bool refersTo(const I* target) const { return target_ == target; }

  private:
    I* target_ = nullptr;
    WeakPtr<Ref> owner_;
    bool watched_ = false;
};

}  // namespace engine
