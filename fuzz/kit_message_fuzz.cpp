// libFuzzer entry: any text from the kit is parsed or refused, never a crash; the handler it
// names reads its payload on the right thread, and the registry only ever shrinks by answers
// of requests, never losing the standing account handlers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "platform/kit_channel.h"
#include "platform/vq_platform.h"
#include "platform/vq_platform_ludrix_helper.h"

namespace {

using zubrel::VQPlatformLudrixHelper;

// The kit's side is not under test: requests go nowhere.
class SilentKit final : public zubrel::KitChannel {
  public:
    void handleMessageFromNative(const std::string&) override {}
    bool callBool(const std::string&, const std::string&) override { return false; }
};

// Reads a payload the way the game's handlers do.
std::size_t readPayload(const engine::Value& payload) {
    std::size_t total = 0;
    for (const char* member : {"nickname", "userid", "facebookDetail", "data", "count"}) {
        total += payload[member].asString().size();
    }
    for (const engine::Value& item : payload["result"].asVector()) {
        total += item["rvid"].asString().size() + item["name"].asString().size();
    }
    return total;
}

class Listener : public engine::Node {
  public:
    void onAnswer(engine::Node*, const engine::Value& payload) { read += readPayload(payload); }
    std::size_t read = 0;
};

struct Account {
    Account() { current = this; }
    ~Account() { current = nullptr; }
    static Account* getInstance() { return current; }
    void finishLogin(const engine::Value& payload) { read += readPayload(payload); }
    std::size_t read = 0;
    static inline Account* current = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every message logs its name; the lines would only slow the run.
    static const bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        VQPlatformLudrixHelper::setChannel(std::make_unique<SilentKit>());
        return true;
    }();
    (void)quiet;
    VQPlatformLudrixHelper::reset();
    Account account;
    engine::RefPtr<Listener> listener(new Listener());
    listener->release();
    zubrel::VQPlatform::VQPlatform::getInstance()->setVQPlatformCallback(
        zubrel::VQPlatform::VQPlatformCallback<Account>{&account, &Account::finishLogin});
    std::size_t plainRead = 0;
    zubrel::VQPlatform::VQPlatform::getInstance()->setVQPlatformSystemMessageCallback(
        {[&plainRead](const engine::Value& payload) { plainRead += readPayload(payload); }});
    zubrel::VQPlatform::People::getCurrentUser(zubrel::VQPlatform::GetUserCallback::on(
        listener.get(), &Listener::onAnswer, &Listener::onAnswer));
    const std::size_t standing = VQPlatformLudrixHelper::stubCount() - 2;

    VQPlatformLudrixHelper::handleMessageText(
        std::string(reinterpret_cast<const char*>(data), size));
    engine::MainThreadQueue::getInstance()->runPending();
    const std::size_t left = VQPlatformLudrixHelper::stubCount();
    if (left != standing && left != standing + 2) {
        __builtin_trap();
    }
    VQPlatformLudrixHelper::reset();
    return 0;
}
