/*
 * Routes traffic between the engine and the kit through one replaceable wire and one locked
 * registry of named stubs. Outgoing calls turn a method and its parameters into text for the wire.
 * Incoming text is parsed, its method name claims a stub under the lock, and the handler is then
 * posted to the engine thread or run at once. Counts per group decide when an answered request
 * gives its stubs up. A request therefore has to be registered and counted before it is sent,
 * since its answer may arrive on another thread straight away.
 */
#include "platform/vq_platform_ludrix_helper.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/process_state.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"

namespace zubrel {
namespace {

// The registry, the per-group count of requests still waiting for an answer, and the wire.
struct Registry {
    // Guards the two members below; the wire is not covered by it.
    std::mutex mutex;
    // In registration order, newest last, which is why the lookup searches from the back.
    std::vector<CallbackStub> stubs;
    // A group with no entry here is untracked: answers never remove its stubs.
    std::map<std::string, int> outstanding;
};

// Built on first use; the language runs this initialisation once even if two threads arrive
// together.
Registry& registry() {
    static Registry instance;
    return instance;
}

// No lock protects the wire, so it is used and replaced on the engine thread only.
std::unique_ptr<KitChannel>& channel() {
    static std::unique_ptr<KitChannel> instance = makeDefaultKitChannel();
    return instance;
}

// The process reset forgets every stub and puts the default wire back. The registry itself
// stays: the kit's threads may reach it at any time.
void clearOnProcessReset() {
    engine::ProcessState::getInstance()->addReset(&registry(), [] {
        VQPlatformLudrixHelper::reset();
        channel() = makeDefaultKitChannel();
    });
}

// Takes the group's stubs out of the registry (caller holds the lock), in registration order.
std::vector<CallbackStub> takeGroup(std::vector<CallbackStub>& stubs, const std::string& group) {
    std::vector<CallbackStub> taken;
    std::erase_if(stubs, [&](CallbackStub& stub) {
        if (stub.group != group) {
            return false;
        }
        taken.push_back(std::move(stub));
        return true;
    });
    return taken;
}

// Node calls hold weak references, which only the engine thread may touch: removed stubs
// are let go there.
void retireOnEngineThread(std::vector<CallbackStub> removed) {
    const bool holdsNodeCalls = std::any_of(removed.begin(), removed.end(),
                                            [](const CallbackStub& s) { return s.nodeCall; });
    if (holdsNodeCalls) {
        // The task body is empty on purpose: its capture keeps the stubs alive until the queue has
        // dropped the task. Stubs without node calls need no such detour and die with the
        // parameter.
        auto held = std::make_shared<std::vector<CallbackStub>>(std::move(removed));
        engine::MainThreadQueue::getInstance()->post([held] {});
    }
}

// The stub that answers `name` (the newest one), or none. A tracked request group whose last
// outstanding answer this is gives its stubs up.
std::optional<CallbackStub> claimStub(const std::string& name) {
    Registry& r = registry();
    std::vector<CallbackStub> removed;
    std::optional<CallbackStub> found;
    {
        const std::lock_guard lock(r.mutex);
        // Reverse iteration makes the latest registration of a name win.
        const auto newest = std::find_if(r.stubs.rbegin(), r.stubs.rend(),
                                         [&](const CallbackStub& s) { return s.name == name; });
        if (newest == r.stubs.rend()) {
            return std::nullopt;
        }
        // Copied before the group is taken out, because removing stubs from the vector invalidates
        // the iterator.
        found = *newest;
        const auto count = r.outstanding.find(found->group);
        // The order of the tests matters: the count is lowered only for a tracked, non-standing
        // group, and the end iterator is never dereferenced. With two requests outstanding, the
        // first answer lowers 2 to 1 and keeps the stubs; the second reaches 0 and removes the
        // whole group, including handlers for answers that never came, such as the error handler
        // after a completion.
        if (found->group != VQPlatformLudrixHelper::kStandingGroup &&
            count != r.outstanding.end() && --count->second <= 0) {
            r.outstanding.erase(count);
            removed = takeGroup(r.stubs, found->group);
        }
    }
    // Done after the lock is released, so the registry is never held while posting to the queue.
    retireOnEngineThread(std::move(removed));
    return found;
}

}  // namespace

void VQPlatformLudrixHelper::setChannel(std::unique_ptr<KitChannel> wire) {
    channel() = wire ? std::move(wire) : makeDefaultKitChannel();
    clearOnProcessReset();
}

void VQPlatformLudrixHelper::sendMessageToJava(const std::string& method,
                                               const std::optional<engine::Value>& params) {
    if (method.empty()) {
        return;
    }
    // Logs the method name only; the parameters stay out of the log.
    engine::log("sendMessageToJava %s", method.c_str());
    channel()->handleMessageFromNative(messageText(method, params));
}

bool VQPlatformLudrixHelper::sendMessageToJavaReturnBool(
    const std::string& method, const std::optional<engine::Value>& params) {
    if (method.empty()) {
        return false;
    }
    return channel()->callBool(method, messageText(method, params));
}

void VQPlatformLudrixHelper::addSelector(const std::string& group, const std::string& name,
                                         std::function<void(const engine::Value&)> handler) {
    // The braces follow the field order name, group, nodeCall, appCall, anyCall, so each
    // registration form fills exactly one of the last three.
    addStub(CallbackStub{name, group, nullptr, {}, std::move(handler)});
}

void VQPlatformLudrixHelper::addNodeSelector(
    const std::string& group, const std::string& name,
    std::function<void(engine::Node*, const engine::Value&)> handler, engine::Node* target) {
    // Handler and weak reference share one allocation, so copying the stub on the kit's thread
    // never touches the weak reference itself. The reference is created here, which ties this call
    // to the engine thread.
    auto call = std::make_shared<KitNodeCall>();
    call->handler = std::move(handler);
    call->target = target;
    addStub(CallbackStub{name, group, std::move(call), {}, {}});
}

void VQPlatformLudrixHelper::addEngineThreadSelector(
    const std::string& group, const std::string& name,
    std::function<void(const engine::Value&)> handler) {
    addStub(CallbackStub{name, group, nullptr, std::move(handler), {}});
}

void VQPlatformLudrixHelper::addStub(CallbackStub stub) {
    clearOnProcessReset();
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.stubs.push_back(std::move(stub));
}

void VQPlatformLudrixHelper::addOutstandingRequest(const std::string& group) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    // A group seen for the first time starts from 0 and becomes 1.
    ++r.outstanding[group];
}

void VQPlatformLudrixHelper::removeSelectorsInGroup(const std::string& group) {
    Registry& r = registry();
    std::vector<CallbackStub> removed;
    {
        const std::lock_guard lock(r.mutex);
        removed = takeGroup(r.stubs, group);
        // The count goes with the stubs. A leftover 1 would turn the next request of this group
        // into 2, and its only answer would then leave the stubs registered.
        r.outstanding.erase(group);
    }
    retireOnEngineThread(std::move(removed));
}

std::size_t VQPlatformLudrixHelper::stubCount() {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    return r.stubs.size();
}

// Node calls are let go right here and not through the queue, so this belongs on the engine
// thread. Answers already queued hold their own share and still run.
void VQPlatformLudrixHelper::reset() {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.stubs.clear();
    r.outstanding.clear();
}

void VQPlatformLudrixHelper::handleMessageText(const std::string& text) {
    json_error_t error;
    // The length is passed along, so the text needs no terminating zero.
    json_t* message = json_loadb(text.data(), text.size(), 0, &error);
    if (message == nullptr) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        return;
    }
    // Both lookups return borrowed references or null. A message that is an array, or whose method
    // is not a string, ends up as a null method and is ignored.
    const char* method = json_string_value(json_object_get(message, kMethodKey));
    handleMessageFromJava(method, json_object_get(message, kParamsKey));
    // Releases the whole tree, so it must follow the call above, which still reads the parameters
    // from it.
    json_decref(message);
}

void VQPlatformLudrixHelper::handleMessageFromJava(const char* method, json_t* params) {
    if (method == nullptr) {
        return;
    }
    engine::log("%s", method);
    // The lock is already released when this returns, so a handler run below may itself add or
    // remove stubs without deadlock.
    std::optional<CallbackStub> stub = claimStub(method);
    if (!stub) {
        return;
    }
    engine::Value payload = objectFromJson(params);
    if (stub->nodeCall) {
        engine::MainThreadQueue::getInstance()->post(
            [call = std::move(stub->nodeCall), payload = std::move(payload)] {
                // Checked inside the task, because the node may go away while the answer waits in
                // the queue.
                if (engine::Node* target = call->target.get()) {
                    call->handler(target, payload);
                }
            });
    } else if (stub->appCall) {
        engine::MainThreadQueue::getInstance()->post(
            [call = std::move(stub->appCall), payload = std::move(payload)] { call(payload); });
    } else if (stub->anyCall) {
        stub->anyCall(payload);
    }
}

}  // namespace zubrel
