// The per-frame pool that releases autoreleased objects when the frame ends.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Collects autoreleased objects and releases each once when drained.
class AutoreleasePool {
  public:
    // The process-wide pool, drained by the director at the end of every frame.
    static AutoreleasePool* getInstance();

    // Takes over one reference of the object.
    void add(Ref* object);
    // Releases every collected object; objects autoreleased while draining wait for the next drain.
    void drain();
    // Number of objects waiting.
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace engine
