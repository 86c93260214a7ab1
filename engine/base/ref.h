// Intrusive reference counting: retain/release/autorelease, owning RefPtr and
// non-owning WeakPtr that reads null once its object is gone.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Base of every shared engine object. Starts with one reference owned by its creator.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one owner.
    void retain();
    // Drops one owner; destroys the object when none is left.
    void release();
    // Hands the creator's reference to the current frame's pool, which releases it when drained.
    Ref* autorelease();
    // Current number of owners.
    unsigned referenceCount() const { return references_; }

    // Number of Ref objects alive in the process (leak checks in tests).
    static long liveObjects();

  protected:
    Ref();

  private:
    template <typename T>
    friend class WeakPtr;
    struct WeakBlock {
        unsigned watchers = 0;
        bool alive = true;
    };
    WeakBlock* weakBlock();
    // Drops one watcher; the block goes with the last watcher of a destroyed object.
    static void unwatch(WeakBlock* block);

    unsigned references_ = 1;
    WeakBlock* weak_ = nullptr;
};

// Owns one reference to a Ref-derived object.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {  // NOLINT(google-explicit-constructor)
        if (object_) {
            object_->retain();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    // Drops the reference.
    void reset() {
        if (object_) {
            std::exchange(object_, nullptr)->release();
        }
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const = default;

  private:
    T* object_ = nullptr;
};

// Observes a Ref-derived object without owning it; reads null after the object is destroyed.
template <typename T>
class WeakPtr {
  public:
    WeakPtr() = default;
    WeakPtr(T* object) { assign(object); }  // NOLINT(google-explicit-constructor)
    WeakPtr(const WeakPtr& other) { copyFrom(other); }
    WeakPtr& operator=(const WeakPtr& other) {
        if (this != &other) {
            drop();
            copyFrom(other);
        }
        return *this;
    }
    WeakPtr& operator=(T* object) {
        drop();
        assign(object);
        return *this;
    }
    ~WeakPtr() { drop(); }

    // The object, or null once it has been destroyed.
    T* get() const { return block_ && block_->alive ? object_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    void assign(T* object) {
        if (object) {
            object_ = object;
            block_ = static_cast<Ref*>(object)->weakBlock();
            ++block_->watchers;
        }
    }
    void copyFrom(const WeakPtr& other) {
        object_ = other.object_;
        block_ = other.block_;
        if (block_) {
            ++block_->watchers;
        }
    }
    void drop() {
        if (block_) {
            Ref::unwatch(block_);
        }
        block_ = nullptr;
        object_ = nullptr;
    }

    T* object_ = nullptr;
    Ref::WeakBlock* block_ = nullptr;
};

// Two-step construction: builds a T, runs its init(args...), returns it autoreleased,
// or null (and nothing leaked) when init fails.
template <typename T, typename... Args>
T* create(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
