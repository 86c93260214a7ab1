/*
 * Checks how one HTTP response becomes an answer the game can use: ServerAnswer::read sorts it
 * into success, server error, unreadable body or no answer, and gives a failure text plus typed
 * access to the JSON members. Responses are built in memory, so no request is sent. applyProfile
 * below plays the handler that copies members into a Person, which lets the tests check both the
 * verdict and its effect on the player. A log capture is opened before each read whose messages
 * matter, because the wording of failures is checked as well.
 */
#include "online/server_answer.h"

#include <gtest/gtest.h>

#include <string>

#include "content/game_state/person.h"
#include "engine/base/log.h"
#include "protocol/answer.h"
#include "tests/support/log_capture.h"

namespace zubrel {
namespace {

// Reads a get_user answer into the player the way a profile handler does.
bool applyProfile(const ServerAnswer& answer, Person& player) {
    // The payload is taken before the outcome is known, so payload() has to work on a failed
    // answer too. Both tests in the next condition are needed: {"error":0} succeeds and still has
    // no "data". The player is written only after both have passed, which is what keeps a bad
    // answer from leaving a half-filled profile.
    const protocol::JsonObject data = answer.payload("data");
    if (!answer.succeeded() || !data.present()) {
        answer.logFailure(kProfileParseMessage);
        return false;
    }
    player.gid = data.text("id");
    player.name = data.text("name");
    player.rank = data.text("rank");
    return true;
}

// Makes a successful answer whose list has count empty objects; 2 gives
// {"error":0,"global_rank":[{},{}]}. The comma goes before each row but the first, since JSON
// allows none after the last.
std::string manyRows(std::size_t count) {
    std::string rows;
    for (std::size_t i = 0; i < count; ++i) {
        rows += i == 0 ? "{}" : ",{}";
    }
    return R"({"error":0,"global_rank":[)" + rows + "]}";
}

TEST(ServerAnswer, BadAnswersFailTheRightWayAndChangeNothing) {
    struct Case {
        const char* what;
        std::string body;
        AnswerOutcome outcome;
        // A piece of text the log has to contain; an empty one skips the log check. The text in
        // shown is compared whole, so an empty one there means that failureText() must be empty.
        std::string logged;
        std::string shown;
    };
    // The type of "error" counts as much as its value: the text "0" makes the answer unreadable
    // although the number 0 means success. The two payload rows are successes as answers, and only
    // applyProfile turns them down.
    const Case cases[] = {
        {"not JSON", "<html>bad gateway</html>", AnswerOutcome::Unreadable, kProfileParseMessage,
         kParseErrorText},
        {"empty body", "", AnswerOutcome::Unreadable, kProfileParseMessage, kParseErrorText},
        {"an array", R"([{"error":0}])", AnswerOutcome::Unreadable, kProfileParseMessage,
         kParseErrorText},
        {"\"error\" as text", R"({"error":"0","data":{"id":"1"}})", AnswerOutcome::Unreadable,
         kProfileParseMessage, kParseErrorText},
        {"no \"error\"", R"({"data":{"id":"1"}})", AnswerOutcome::Unreadable, kProfileParseMessage,
         kParseErrorText},
        {"server error", R"({"error":5,"msg":"bad sig","data":{"id":"1"}})",
         AnswerOutcome::ServerError, "error bad sig", "bad sig"},
        {"server error without text", R"({"error":-1,"msg":null})", AnswerOutcome::ServerError,
         "error ", ""},
        {"payload of the wrong type", R"({"error":0,"data":["00000042"]})", AnswerOutcome::Success,
         "", ""},
        {"payload missing", R"({"error":0})", AnswerOutcome::Success, "", ""},
        {"too long", std::string(protocol::kMaxAnswerBytes + 1, ' '), AnswerOutcome::Unreadable,
         kProfileParseMessage, kParseErrorText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing_support::LogCapture log;
        const engine::HttpResponse response = engine::HttpResponse::answered(c.body);
        const ServerAnswer answer = ServerAnswer::read(&response);
        EXPECT_EQ(answer.outcome(), c.outcome);
        EXPECT_EQ(answer.failureText(), c.shown);
        Person player;
        // Values that are not empty tell a player left alone from one that was cleared.
        player.gid = "00000001";
        player.name = "kept";
        EXPECT_FALSE(applyProfile(answer, player));
        EXPECT_EQ(player.gid, "00000001");
        EXPECT_EQ(player.name, "kept");
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.contains(c.logged)) << log.text();
        }
        // A root may be visible only on success. The row with error 5 is well-formed JSON with a
        // "data" object, and even so its root has to stay hidden.
        EXPECT_FALSE(answer.root().present() && !answer.succeeded());
    }
}

TEST(ServerAnswer, NoAnswerIsAConnectionFailureWithTheClientsErrorText) {
    engine::HttpResponse refused;
    refused.errorBuffer = "Connection refused";
    engine::HttpResponse notFound =
        engine::HttpResponse::answered(R"({"error":0,"data":{"id":"1"}})");
    // The body alone would read as a success, so this response shows that the failed transfer
    // decides before the body is looked at.
    notFound.succeeded = false;
    notFound.statusCode = 404;
    notFound.errorBuffer = "HTTP status 404";
    for (const engine::HttpResponse* response : {&refused, &notFound}) {
        const testing_support::LogCapture log;
        const ServerAnswer answer = ServerAnswer::read(response);
        EXPECT_EQ(answer.outcome(), AnswerOutcome::NoAnswer);
        EXPECT_EQ(answer.failureText(), kConnectionErrorText);
        EXPECT_FALSE(answer.payload("data").present());
        answer.logFailure(kProfileParseMessage);
        EXPECT_TRUE(log.contains("response failed"));
        EXPECT_TRUE(log.contains("error buffer: " + response->errorBuffer)) << log.text();
    }
    // A null response is accepted and counts as no answer.
    EXPECT_EQ(ServerAnswer::read(nullptr).outcome(), AnswerOutcome::NoAnswer);
}

TEST(ServerAnswer, MembersOfTheWrongTypeReadAsAbsentAndListsAreBounded) {
    const engine::HttpResponse response = engine::HttpResponse::answered(
        R"({"error":0,"data":{"id":42,"name":"Ann","rank":["1"],"icon":null,"cup_seq":"3"}})");
    const ServerAnswer answer = ServerAnswer::read(&response);
    ASSERT_TRUE(answer.succeeded());
    Person player;
    ASSERT_TRUE(applyProfile(answer, player));
    // The id arrives as the number 42 and reads as "", not as "42". applyProfile still returns
    // true, because only "error" and the presence of "data" decide that, so a handler that needs
    // an id has to check for an empty one itself.
    EXPECT_EQ(player.gid, "");
    EXPECT_EQ(player.name, "Ann");
    EXPECT_EQ(player.rank, "");
    // No conversion happens the other way either: the text "3" read as an integer gives 0.
    EXPECT_EQ(answer.payload("data").integer("cup_seq"), 0);

    // One row over the limit empties the whole list instead of cutting it to the limit, and
    // tooLong() tells this from a list that was empty. Exactly kMaxListItems rows are still kept.
    const engine::HttpResponse huge =
        engine::HttpResponse::answered(manyRows(protocol::kMaxListItems + 1));
    const ServerAnswer hugeAnswer = ServerAnswer::read(&huge);
    ASSERT_TRUE(hugeAnswer.succeeded());
    EXPECT_TRUE(hugeAnswer.root().list("global_rank").tooLong());
    EXPECT_EQ(hugeAnswer.root().list("global_rank").size(), 0U);
    const engine::HttpResponse bounded =
        engine::HttpResponse::answered(manyRows(protocol::kMaxListItems));
    EXPECT_EQ(ServerAnswer::read(&bounded).root().list("global_rank").size(),
              protocol::kMaxListItems);
}

TEST(ServerAnswer, RawBodiesReachOnlyTheDebugLog) {
    const engine::HttpResponse response =
        engine::HttpResponse::answered(R"({"error":0,"user":{"uid":"someone-elses-device"}})");
    {
        // The inner scope ends this capture before the second one starts, so the two halves of the
        // test do not share messages.
        const testing_support::LogCapture log;
        ASSERT_FALSE(engine::debugLogging());
        (void)ServerAnswer::read(&response);
        EXPECT_FALSE(log.contains("someone-elses-device")) << log.text();
        EXPECT_FALSE(log.contains("Http Test, dump data"));
    }
    const testing_support::LogCapture log;
    engine::setDebugLogging(true);
    (void)ServerAnswer::read(&response);
    // The switch outlives the test, so it is turned off again as soon as the read is done; the
    // assertion at the top of this test relies on finding it off.
    engine::setDebugLogging(false);
    EXPECT_TRUE(log.contains("Http Test, dump data: {\"error\":0,\"user\"")) << log.text();
}

}  // namespace
}  // namespace zubrel
