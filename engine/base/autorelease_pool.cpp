#include "engine/base/autorelease_pool.h"

#include "engine/base/ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    // Never destroyed: objects still waiting at exit stay reachable instead of being released
    // while other singletons are already gone.
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Swap so the capacity of both vectors is reused frame after frame.
    draining_.swap(objects_);
    for (Ref* object : draining_) {
        object->release();
    }
    draining_.clear();
}

}  // namespace engine
