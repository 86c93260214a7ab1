/*
 * Pins down how a response body becomes an Answer and how its members are read. A body must be a
 * JSON object with an integer "error" to be readable; zero then means success and another value a
 * server error. Members are reached through root(), payload() and list(), where a missing or
 * wrongly typed one reads as empty, zero or not present instead of failing. The last test writes
 * envelopes with the server's helpers and reads them back.
 */
#include "protocol/answer.h"

#include <gtest/gtest.h>

#include <string>

namespace zubrel::protocol {
namespace {

TEST(Answer, RefusesBodiesThatAreNotAnEnvelope) {
    struct Case {
        std::string body;
        AnswerStatus status;
    };
    // Covers broken JSON, JSON that is not an object, and an error code that is missing or no
    // 32-bit integer: 0.0 is a double, and 4294967296 is 2^32. A lone \xC3 is an incomplete UTF-8
    // sequence. The 200000 nested arrays must be refused without exhausting the stack, and the
    // padded body exceeds kMaxAnswerBytes once its wrapper is added.
    const Case cases[] = {
        {"", AnswerStatus::Unreadable},
        {"<html>502</html>", AnswerStatus::Unreadable},
        {R"({"error":0)", AnswerStatus::Unreadable},
        {R"({"error":0} trailing)", AnswerStatus::Unreadable},
        {"[]", AnswerStatus::Unreadable},
        {R"([{"error":0}])", AnswerStatus::Unreadable},
        {"0", AnswerStatus::Unreadable},
        {R"({"msg":"no code"})", AnswerStatus::Unreadable},
        {R"({"error":"0"})", AnswerStatus::Unreadable},
        {R"({"error":0.0})", AnswerStatus::Unreadable},
        {R"({"error":null})", AnswerStatus::Unreadable},
        {R"({"error":true})", AnswerStatus::Unreadable},
        {R"({"error":4294967296})", AnswerStatus::Unreadable},
        {"{\"error\":0,\"msg\":\"\xC3\"}", AnswerStatus::Unreadable},
        {std::string(200000, '[') + std::string(200000, ']'), AnswerStatus::Unreadable},
        {"{\"error\":0,\"pad\":\"" + std::string(kMaxAnswerBytes, 'x') + "\"}",
         AnswerStatus::Unreadable},
        {R"({"error":0})", AnswerStatus::Success},
        {R"({"error":-3,"msg":5})", AnswerStatus::ServerError},
    };
    for (const Case& c : cases) {
        const Answer answer = Answer::read(c.body);
        EXPECT_EQ(answer.status(), c.status) << c.body.substr(0, 60);
        // A problem text goes with an unreadable body and no other; a server error leaves it
        // empty.
        EXPECT_EQ(answer.status() == AnswerStatus::Unreadable, !answer.problem().empty());
        if (answer.status() == AnswerStatus::Unreadable) {
            EXPECT_FALSE(answer.root().present());
            // An unreadable body also reports error 0, so callers must go by the status and not by
            // the code alone.
            EXPECT_EQ(answer.error(), 0);
        }
    }
    // A msg of the wrong type reads as empty but does not make the envelope unreadable.
    EXPECT_EQ(Answer::read(R"({"error":-3,"msg":5})").msg(), "");
}

TEST(Answer, MembersOfTheWrongTypeReadAsAbsent) {
    const Answer answer = Answer::read(R"({"error":0,"data":{
        "id":"00000042", "rank":7, "name":["x"], "icon":null, "score":"12",
        "frac":2.5, "big":9007199254740993, "flag":true, "nested":{"a":"b"}},
        "announce":"not an object"})");
    ASSERT_TRUE(answer.succeeded());
    const JsonObject data = answer.payload("data");
    ASSERT_TRUE(data.present());
    EXPECT_EQ(data.text("id"), "00000042");
    EXPECT_EQ(data.text("rank"), "");
    EXPECT_EQ(data.text("name"), "");
    EXPECT_EQ(data.text("icon"), "");
    EXPECT_EQ(data.text("missing"), "");
    // The icon is null: has() finds the member below, but it does not count as text.
    EXPECT_FALSE(data.textIfPresent("icon").has_value());
    EXPECT_EQ(data.textIfPresent("score"), "12");
    EXPECT_EQ(data.integer("rank"), 7);
    // Digits in a string are not converted, nor is 2.5 rounded or true read as 1.
    EXPECT_EQ(data.integer("score"), 0);
    EXPECT_EQ(data.integer("frac"), 0);
    // The value is 2^53 + 1, too large for integer(), which gives 0 and not a truncated number.
    EXPECT_EQ(data.integer("big"), 0);
    EXPECT_EQ(data.integer("flag"), 0);
    EXPECT_FALSE(data.integerIfPresent("score").has_value());
    EXPECT_TRUE(data.has("icon"));
    EXPECT_FALSE(data.has("missing"));
    EXPECT_EQ(data.object("nested").text("a"), "b");
    EXPECT_FALSE(data.object("id").present());
    EXPECT_FALSE(data.object("nested").object("a").present());
    // Lookups can be chained without checks, because a missing object answers like an empty one.
    EXPECT_EQ(data.object("missing").text("a"), "");
    EXPECT_FALSE(answer.payload("announce").present());
    EXPECT_FALSE(answer.payload("missing").present());
}

TEST(Answer, ListsAreBoundedAndTheirEntriesTypeChecked) {
    const Answer answer = Answer::read(R"({"error":0,
        "rows":[{"uid":"a"}, 5, "text", {"uid":1}],
        "names":["x", 2],
        "not_a_list":{"0":"a"}})");
    ASSERT_TRUE(answer.succeeded());
    const JsonList rows = answer.root().list("rows");
    ASSERT_TRUE(rows.present());
    EXPECT_FALSE(rows.tooLong());
    // Entries of the wrong type keep their place, so indexes match the server's list; index 4 is
    // past the end and reads as not present.
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows.at(0).text("uid"), "a");
    EXPECT_FALSE(rows.at(1).present());
    EXPECT_FALSE(rows.at(2).present());
    EXPECT_EQ(rows.at(3).text("uid"), "");
    EXPECT_FALSE(rows.at(4).present());
    const JsonList names = answer.root().list("names");
    EXPECT_EQ(names.textAt(0), "x");
    EXPECT_EQ(names.textAt(1), "");
    EXPECT_EQ(names.textAt(9), "");
    EXPECT_FALSE(answer.root().list("not_a_list").present());
    EXPECT_FALSE(answer.root().list("missing").present());

    // Four rows against a limit of 3: the list is refused whole, not cut to three. Its size is
    // then 0, so tooLong() is what tells it from an empty list.
    const JsonList bounded = answer.root().list("rows", 3);
    EXPECT_TRUE(bounded.present());
    EXPECT_TRUE(bounded.tooLong());
    EXPECT_EQ(bounded.size(), 0U);
    EXPECT_FALSE(bounded.at(0).present());
}

TEST(Answer, EnvelopesWrittenForTheServerReadBack) {
    rapidjson::Document payload;
    payload.SetObject();
    payload.AddMember("id", "00000042", payload.GetAllocator());
    const Answer success = Answer::read(successEnvelope("data", &payload));
    ASSERT_TRUE(success.succeeded());
    EXPECT_EQ(success.msg(), "");
    EXPECT_EQ(success.payload("data").text("id"), "00000042");
    EXPECT_EQ(successEnvelope(), R"({"error":0,"msg":""})");
    // The newline and the quote must be escaped, or the message would break the envelope's JSON.
    EXPECT_EQ(errorEnvelope(3, "a\nb\"c"), R"({"error":3,"msg":"a\nb\"c"})");
}

}  // namespace
}  // namespace zubrel::protocol
