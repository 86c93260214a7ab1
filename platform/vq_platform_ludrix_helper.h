// The publisher kit's message bridge: JSON messages to the kit, answers to registered handlers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <jansson.h>

#include "engine/base/ref.h"
#include "engine/base/value.h"
#include "engine/scene/node.h"
#include "platform/kit_channel.h"

namespace zubrel {

// A handler called on a scene node with the node itself and the payload; dropped when the
// node is gone by the time it runs.
struct KitNodeCall {
    std::function<void(engine::Node*, const engine::Value&)> handler;
    engine::WeakPtr<engine::Node> target;
};

// One registered handler: exactly one of the three calls is set.
struct CallbackStub {
    std::string name;
    std::string group;
    // Shared so the kit's thread copies only a counted pointer; the call itself is only
    // used and destroyed on the engine thread.
    std::shared_ptr<const KitNodeCall> nodeCall;
    // A handler of the application object, which lives as long as the process.
    std::function<void(const engine::Value&)> appCall;
    // Runs at once on the thread the answer arrives on, so it only logs or copies.
    std::function<void(const engine::Value&)> anyCall;
};

// Static members only. Outgoing messages are sent on the engine thread; answers may arrive
// on any thread. The registry is guarded by one lock. A request's stubs are removed when its
// last outstanding answer arrives (requests of one name counted, since answers carry no
// request id); the standing account group stays for the life of the process.
class VQPlatformLudrixHelper {
  public:
    // Message keys and the Java side.
    static constexpr const char* kMethodKey = "ranvo_ludrix_method";
    static constexpr const char* kParamsKey = "ranvo_ludrix_params";
    static constexpr const char* kJavaClass = "com/ranvo/platform/ludrix/VQPlatformLudrixHelper";
    // The group of the standing account handlers, never removed.
    static constexpr const char* kStandingGroup = "ranvo_ludrix_group";

    // Replaces the wire to the kit (null restores the platform's default).
    static void setChannel(std::unique_ptr<KitChannel> channel);

    // Sends `method` with `params` (when given); nothing when `method` is empty.
    static void sendMessageToJava(const std::string& method,
                                  const std::optional<engine::Value>& params = std::nullopt);
    // Calls the kit's boolean query `method`; false when `method` is empty or unreachable.
    static bool sendMessageToJavaReturnBool(
        const std::string& method, const std::optional<engine::Value>& params = std::nullopt);

    // Registers a handler; a name registered twice keeps both, the later one runs.
    // A member function of a scene node, called on the engine thread with the node.
    template <typename T>
    static void addSelector(const std::string& group, const std::string& name,
                            void (T::*handler)(engine::Node*, const engine::Value&), T* target) {
        addNodeSelector(
            group, name,
            [handler](engine::Node* node, const engine::Value& payload) {
                (static_cast<T*>(node)->*handler)(node, payload);
            },
            target);
    }
    // A member function of the application object, called on the engine thread.
    template <typename App>
    static void addSelector(const std::string& group, const std::string& name,
                            void (App::*handler)(const engine::Value&), App* application) {
        addEngineThreadSelector(group, name, [handler, application](const engine::Value& payload) {
            (application->*handler)(payload);
        });
    }
    // A plain callable, run at once on the thread the answer arrives on.
    static void addSelector(const std::string& group, const std::string& name,
                            std::function<void(const engine::Value&)> handler);
    // The type-erased forms of the first two.
    static void addNodeSelector(const std::string& group, const std::string& name,
                                std::function<void(engine::Node*, const engine::Value&)> handler,
                                engine::Node* target);
    static void addEngineThreadSelector(const std::string& group, const std::string& name,
                                        std::function<void(const engine::Value&)> handler);

    // Marks one more request of `group` waiting for its answer.
    static void addOutstandingRequest(const std::string& group);
    // Removes every stub of `group`.
    static void removeSelectorsInGroup(const std::string& group);
    // The number of registered stubs (tests and the fuzz target).
    static std::size_t stubCount();
    // Forgets every stub and count, as a new process starts.
    static void reset();

    // The incoming entry's work: parses one message text and hands it on. A parse error
    // prints "error: on line %d: %s\n" to standard error and stops.
    static void handleMessageText(const std::string& text);
    // Runs the newest stub named `method` (node and application calls on the engine thread,
    // plain callables at once); `params` may be null.
    static void handleMessageFromJava(const char* method, json_t* params);

    // Engine objects to JSON: maps, vectors and strings; anything else gives null (left out).
    static json_t* jsonFromObject(const engine::Value& object);
    // JSON to engine objects: numbers and booleans as their text ("1"/"0"); null as null.
    static engine::Value objectFromJson(const json_t* json);
    // The compact, ASCII-only text of a message.
    static std::string messageText(const std::string& method,
                                   const std::optional<engine::Value>& params);

  private:
    static void addStub(CallbackStub stub);
};

}  // namespace zubrel
