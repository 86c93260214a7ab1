// A platform test with the publisher kit's wire replaced by a recorder.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kit_channel.h"
#include "tests/platform/platform_fixture.h"

namespace platform_testing {

// What the core sent to the kit: message texts and the boolean queries asked.
struct KitRecord {
    std::mutex mutex;
    std::vector<std::string> messages;
    std::vector<std::string> queries;
    bool answer = true;

    std::vector<std::string> takeMessages() {
        const std::lock_guard lock(mutex);
        return std::exchange(messages, {});
    }
};

class RecordingKit final : public zubrel::KitChannel {
  public:
    explicit RecordingKit(std::shared_ptr<KitRecord> record) : record_(std::move(record)) {}
    void handleMessageFromNative(const std::string& message) override {
        const std::lock_guard lock(record_->mutex);
        record_->messages.push_back(message);
    }
    bool callBool(const std::string& method, const std::string& message) override {
        const std::lock_guard lock(record_->mutex);
        record_->queries.push_back(method + " " + message);
        return record_->answer;
    }

  private:
    std::shared_ptr<KitRecord> record_;
};

// Installs the recorder; forgets every handler, the facade and the wire afterwards.
class KitTest : public PlatformTest {
  protected:
    KitTest();
    ~KitTest() override;

    // Delivers an answer as the kit would, on the calling thread.
    static void answer(const std::string& method, const std::string& paramsJson = "");
    // Runs what the bridge deferred to the engine thread.
    static void runEngineThread();

    std::shared_ptr<KitRecord> kit_ = std::make_shared<KitRecord>();
};

}  // namespace platform_testing
