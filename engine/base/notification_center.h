// Synchronous notifications by name between parts that do not know each other.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Observers run inside post, in the order they registered.
class NotificationCenter {
  public:
    static NotificationCenter* getInstance();

    // Registers `callback` for `name` on behalf of `owner`.
    void addObserver(const void* owner, const std::string& name,
                     std::function<void(Ref*)> callback);
    // Removes the owner's observer of the name; safe during a post.
    void removeObserver(const void* owner, const std::string& name);
    // Removes every observer of the owner; safe during a post.
    void removeAllObservers(const void* owner);
    // Calls every observer of the name with the object.
    void postNotification(const std::string& name, Ref* object = nullptr);
    // Number of live observers.
    std::size_t observerCount() const;

  private:
    struct Observer {
        const void* owner;
        std::string name;
        std::function<void(Ref*)> callback;
        bool removed = false;
    };
    void sweep();

    std::vector<std::shared_ptr<Observer>> observers_;
    int posting_ = 0;
};

}  // namespace engine
