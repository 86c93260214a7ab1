// The slot of one process-wide object made on first use and dropped by the process reset.
#pragma once

#include <memory>

#include "engine/app/process_state.h"
#include "engine/base/ref.h"

namespace engine {

// Hands a reference-counted object back instead of deleting it.
struct ReleaseRef {
    void operator()(Ref* object) const { object->release(); }
};

// Holds the instance of T. Owners call it from their own members (getInstance and, where
// callers may drop it, destroyInstance), so private constructors stay private. While T's
// destructor runs the slot already reads empty.
template <typename T, typename Deleter = std::default_delete<T>>
class ProcessSlot {
  public:
    // The instance, or null when none exists.
    static T* existing() { return holder().get(); }
    // The instance, made by `make` (returning a new T) when none exists.
    template <typename Make>
    static T* getOrCreate(Make make) {
        if (!holder()) {
            holder().reset(make());
            ProcessState::getInstance()->addReset(&holder(), [] { reset(); });
        }
        return holder().get();
    }
    // Destroys the instance, if any.
    static void reset() {
        ProcessState::getInstance()->removeReset(&holder());
        std::unique_ptr<T, Deleter> dropped = std::move(holder());
    }

  private:
    static std::unique_ptr<T, Deleter>& holder() {
        static std::unique_ptr<T, Deleter> instance;
        return instance;
    }
};

}  // namespace engine
