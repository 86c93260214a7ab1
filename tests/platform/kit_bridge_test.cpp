// The kit's message bridge: JSON conversion, the message text, handler lookup and threads,
// and the registry's clean-up of answered requests.
#include <atomic>
#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/process_state.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "platform/vq_platform.h"
#include "platform/vq_platform_ludrix_helper.h"
#include "tests/platform/kit_fixture.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using ::testing::ElementsAre;
using zubrel::VQPlatformLudrixHelper;

// JSON_DECODE_ANY lets a bare value such as null through, where the parser otherwise accepts only
// an object or array at the top. The Value must own its data, because the JSON tree it came from
// is released before it is returned.
Value fromJsonText(const char* text) {
    json_t* json = json_loads(text, JSON_DECODE_ANY, nullptr);
    Value value = VQPlatformLudrixHelper::objectFromJson(json);
    json_decref(json);
    return value;
}

TEST(KitJson, JsonValuesArriveAsEngineStringsMapsAndVectors) {
    struct Case {
        const char* json;
        Value expected;
    };
    // Scalars all arrive as strings: true as "1", false as "0", and reals with six significant
    // digits, so 0.1234567 becomes "0.123457" and 1234567.0 becomes "1.23457e+06". Nulls are
    // dropped from maps and vectors, but the container stays even when that empties it: [null,
    // {"b": null}] becomes a vector holding one empty map.
    const std::vector<Case> cases{
        {R"({"on": true, "off": false})", ValueMap{{"on", "1"}, {"off", "0"}}},
        {R"({"n": 42, "m": -7})", ValueMap{{"n", "42"}, {"m", "-7"}}},
        {R"([1.5, 1e20, 0.1234567, 100000.0, 1234567.0])",
         ValueVector{"1.5", "1e+20", "0.123457", "100000", "1.23457e+06"}},
        {R"({"gone": null, "kept": "x"})", ValueMap{{"kept", "x"}}},
        {R"([null, "a", [null, {"b": null}]])", ValueVector{"a", ValueVector{ValueMap{}}}},
        {R"({"name": "G\u00fcl \u4e2d"})", ValueMap{{"name", "G\xC3\xBCl \xE4\xB8\xAD"}}},
        {"null", Value()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fromJsonText(c.json), c.expected) << c.json;
    }
}

TEST(KitJson, OnlyMapsVectorsAndStringsBecomeJson) {
    // Of the six entries only "s", "v" and "m" survive. The int, bool and double are left out, and
    // inside "v" the 1 and the empty Value go too, leaving ["a"]. The empty map is kept as {}.
    const Value object = ValueMap{
        {"s", "x"},       {"i", 3}, {"b", true}, {"d", 2.5}, {"v", ValueVector{"a", 1, Value()}},
        {"m", ValueMap{}}};
    json_t* json = VQPlatformLudrixHelper::jsonFromObject(object);
    // Sorted keys make the text independent of the order in which the map hands out its entries.
    // The buffer is allocated by the JSON library and must be freed here.
    char* text = json_dumps(json, JSON_COMPACT | JSON_SORT_KEYS);
    EXPECT_STREQ(text, R"({"m":{},"s":"x","v":["a"]})");
    std::free(text);
    json_decref(json);
    // A lone number gives no JSON at all rather than an empty object, so callers have to expect a
    // null pointer.
    EXPECT_EQ(VQPlatformLudrixHelper::jsonFromObject(Value(7)), nullptr);
}

class KitBridgeTest : public platform_testing::KitTest {};

TEST_F(KitBridgeTest, MessagesAreCompactAsciiAndAnEmptyMethodSendsNothing) {
    VQPlatformLudrixHelper::sendMessageToJava("m", Value(ValueMap{{"name", "\xC3\xA9"}}));
    VQPlatformLudrixHelper::sendMessageToJava("bare");
    VQPlatformLudrixHelper::sendMessageToJava("", Value(ValueMap{{"name", "x"}}));
    EXPECT_THAT(
        kit_->takeMessages(),
        ElementsAre(R"({"ranvo_ludrix_method":"m","ranvo_ludrix_params":{"name":"\u00E9"}})",
                    R"({"ranvo_ludrix_method":"bare"})"));
    EXPECT_TRUE(log_.contains("sendMessageToJava m"));

    // The kit answers true at this point, so the false for an empty method is decided before the
    // kit is asked; the query list confirms it by holding "q" alone.
    EXPECT_TRUE(VQPlatformLudrixHelper::sendMessageToJavaReturnBool("q"));
    EXPECT_FALSE(VQPlatformLudrixHelper::sendMessageToJavaReturnBool(""));
    EXPECT_THAT(kit_->queries, ElementsAre(R"(q {"ranvo_ludrix_method":"q"})"));
    kit_->answer = false;
    EXPECT_FALSE(VQPlatformLudrixHelper::sendMessageToJavaReturnBool("q"));
}

TEST_F(KitBridgeTest, TheNewestStubOfANameRunsAtOnceForPlainCallables) {
    std::vector<std::string> ran;
    // Both stubs share group and name, and only the later one runs. No engine thread is run here:
    // a plain callable has finished by the time answer() returns. The flag true reads "1" after
    // conversion, which gives "new 1", and an answer nobody registered for is ignored.
    VQPlatformLudrixHelper::addSelector("g", "done", [&](const Value&) { ran.push_back("old"); });
    VQPlatformLudrixHelper::addSelector("g", "done", [&](const Value& payload) {
        ran.push_back("new " + payload["flag"].asString());
    });
    answer("done", R"({"flag": true})");
    answer("unknown");
    EXPECT_THAT(ran, ElementsAre("new 1"));
}

TEST_F(KitBridgeTest, TheProcessResetForgetsEveryStubAndPutsTheDefaultWireBack) {
    int ran = 0;
    VQPlatformLudrixHelper::addSelector("g", "done", [&ran](const Value&) { ++ran; });
    engine::ProcessState::getInstance()->reset();
    EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 0U);
    answer("done");
    EXPECT_EQ(ran, 0);
    // After the reset the helper no longer holds the fixture's wire, so this message must not turn
    // up in kit_.
    VQPlatformLudrixHelper::sendMessageToJava("m");
    EXPECT_TRUE(kit_->takeMessages().empty()) << "sent on the wire of the run before";
}

// Checks that the node handed to the handler is the one registered, and stores copies of the
// payloads for later comparison.
class Receiver : public engine::Node {
  public:
    void onAnswer(engine::Node* self, const Value& payload) {
        EXPECT_EQ(self, this);
        payloads.push_back(payload);
    }
    std::vector<Value> payloads;
};

TEST_F(KitBridgeTest, NodeCallsWaitForTheEngineThreadAndSkipNodesThatAreGone) {
    // A new node starts with one reference and RefPtr adds another. Releasing the first leaves
    // RefPtr as the owner, so the node goes away with it.
    engine::RefPtr<Receiver> kept(new Receiver());
    kept->release();
    VQPlatformLudrixHelper::addSelector("g", "kept", &Receiver::onAnswer, kept.get());
    answer("kept", R"({"a": null, "b": 2})");
    EXPECT_TRUE(kept->payloads.empty());
    runEngineThread();
    EXPECT_THAT(kept->payloads, ElementsAre(Value(ValueMap{{"b", "2"}})));

    auto* gone = new Receiver();
    VQPlatformLudrixHelper::addSelector("g", "gone", &Receiver::onAnswer, gone);
    // The order matters: the answer is queued while the node is alive, and the node is released
    // before the queue runs. There is nothing to expect afterwards; a call on the dead node would
    // show as a crash or a sanitizer report.
    answer("gone");
    gone->release();
    runEngineThread();
}

TEST_F(KitBridgeTest, MalformedTextIsReportedOnStandardErrorOnly) {
    bool ran = false;
    VQPlatformLudrixHelper::addSelector("g", "x", [&](const Value&) { ran = true; });
    ::testing::internal::CaptureStderr();
    VQPlatformLudrixHelper::handleMessageText("{\"ranvo_ludrix_method\":\n\"x\"");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(printed, ::testing::StartsWith("error: on line 2: "));
    VQPlatformLudrixHelper::handleMessageText(R"({"ranvo_ludrix_params":{}})");
    EXPECT_FALSE(ran);
}

TEST_F(KitBridgeTest, ARequestsStubsGoWithItsLastOutstandingAnswerAndTheAccountGroupStays) {
    engine::RefPtr<Receiver> receiver(new Receiver());
    receiver->release();
    // Both outcomes go to the same method, so the number of payloads counts answers of either
    // kind.
    const auto callback = zubrel::VQPlatform::GetUserCallback::on(
        receiver.get(), &Receiver::onAnswer, &Receiver::onAnswer);
    VQPlatformLudrixHelper::addSelector(VQPlatformLudrixHelper::kStandingGroup, "login",
                                        [](const Value&) {});
    zubrel::VQPlatform::People::getCurrentUser(callback);
    zubrel::VQPlatform::People::getCurrentUser(callback);
    // Two requests with a complete and an error stub each, plus the login stub: 2 * 2 + 1 = 5. The
    // first answer leaves one request outstanding and removes nothing. The second, though an
    // error, is the last one and takes all four stubs with it.
    EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 5U);

    answer("ranvo_ludrix_get_current_user_complete_method", R"({"n": 1})");
    EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 5U);
    answer("ranvo_ludrix_get_current_user_error_method", R"({"n": 2})");
    EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 1U);
    // Answering twice shows that stubs in the standing group are not used up by an answer.
    answer("login");
    answer("login");
    EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 1U);
    // Both payloads still arrive although their stubs are already gone, so a queued call does not
    // depend on the registry.
    runEngineThread();
    EXPECT_EQ(receiver->payloads.size(), 2U);

    zubrel::VQPlatform::People::getCurrentUser(callback);
    EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 3U);
}

TEST_F(KitBridgeTest, AnswersFromAnotherThreadWhileTheEngineRegisters) {
    constexpr int kRequests = 2000;
    // Atomic because the handlers run on the kit thread, inside answer(), while this thread
    // registers more.
    std::atomic<int> handled{0};
    std::atomic<bool> stop{false};
    // A pause between answers: a thread that re-takes the registry's lock at once can starve
    // the engine thread for minutes on a loaded machine.
    std::thread kitThread([&] {
        while (!stop) {
            answer("r_complete");
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
    for (int i = 0; i < kRequests; ++i) {
        VQPlatformLudrixHelper::addSelector("r", "r_complete", [&](const Value&) { ++handled; });
        VQPlatformLudrixHelper::addSelector("r", "r_error", [](const Value&) {});
        VQPlatformLudrixHelper::addOutstandingRequest("r");
    }
    // The kit thread must keep answering until the last outstanding request is settled and the
    // stubs disappear, so stop may be set only after this loop. The empty registry also means no
    // stub still refers to the local counter.
    while (VQPlatformLudrixHelper::stubCount() > 0) {
        std::this_thread::yield();
    }
    stop = true;
    kitThread.join();
    // How many handlers run depends on timing, since an answer may find no stub registered, so
    // only a lower bound holds.
    EXPECT_GE(handled.load(), 1);
}

}  // namespace
