/*
 * Counts owners inside the object, which deletes itself when the last one lets go. A separately
 * allocated block outlives it, so weak pointers can still ask whether it is alive.
 */
#include "engine/base/ref.h"

#include <atomic>
#include <cassert>

#include "engine/base/autorelease_pool.h"

namespace engine {
namespace {
std::atomic<long> liveCount{0};
}

Ref::Ref() {
    ++liveCount;
}

Ref::~Ref() {
    --liveCount;
    if (weak_) {
        weak_->alive = false;
        // With watchers left, the block stays and the last unwatch deletes it.
        if (weak_->watchers == 0) {
            delete weak_;
        }
    }
}

void Ref::retain() {
    ++references_;
}

void Ref::release() {
    assert(references_ > 0);
    if (--references_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->add(this);
    return this;
}

long Ref::liveObjects() {
    return liveCount.load();
}

void Ref::unwatch(WeakBlock* block) {
    if (--block->watchers == 0 && !block->alive) {
        delete block;
    }
}

Ref::WeakBlock* Ref::weakBlock() {
    if (!weak_) {
        weak_ = new WeakBlock();
    }
    return weak_;
}

}  // namespace engine
