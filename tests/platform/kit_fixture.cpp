/*
 * Swaps the kit's channel for a recorder around each test, and fakes the kit's answers by wrapping
 * a method name and raw JSON parameters in the message text the bridge reads.
 */
#include "tests/platform/kit_fixture.h"

#include "engine/base/main_thread_queue.h"
#include "platform/vq_platform.h"
#include "platform/vq_platform_ludrix_helper.h"

namespace platform_testing {

using zubrel::VQPlatformLudrixHelper;

KitTest::KitTest() {
    VQPlatformLudrixHelper::reset();
    VQPlatformLudrixHelper::setChannel(std::make_unique<RecordingKit>(kit_));
}

KitTest::~KitTest() {
    // Deferred work runs before the resets below, while the handlers and the facade are still in
    // place.
    runEngineThread();
    VQPlatformLudrixHelper::reset();
    VQPlatformLudrixHelper::setChannel(nullptr);
    zubrel::VQPlatform::VQPlatform::destroyInstance();
}

void KitTest::answer(const std::string& method, const std::string& paramsJson) {
    std::string text =
        std::string("{\"") + VQPlatformLudrixHelper::kMethodKey + "\":\"" + method + "\"";
    if (!paramsJson.empty()) {
        // Inserted unquoted, so paramsJson must already be valid JSON.
        text += std::string(",\"") + VQPlatformLudrixHelper::kParamsKey + "\":" + paramsJson;
    }
    VQPlatformLudrixHelper::handleMessageText(text + "}");
}

void KitTest::runEngineThread() {
    engine::MainThreadQueue::getInstance()->runPending();
}

}  // namespace platform_testing
