// The one instance of a process-wide facade, made on first use and droppable for tests.
#pragma once

#include <memory>

namespace zubrel {

// Holds the instance of T. Owners call it from their own members, so private constructors
// stay private.
template <typename T>
class SingletonSlot {
  public:
    // The instance, or null when none exists.
    static T* existing() { return slot().get(); }
    // The instance, made by `make` (returning a new T) when none exists.
    template <typename Make>
    static T* getOrCreate(Make make) {
        if (!slot()) {
            slot().reset(make());
        }
        return slot().get();
    }
    // Destroys the instance.
    static void reset() { slot().reset(); }

  private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace zubrel
