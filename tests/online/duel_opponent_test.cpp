/*
 * Checks how a server's answer becomes a duel opponent and how an icon text becomes a picture.
 * Bodies are wrapped in a response and read into an answer before the opponent is taken from its
 * user object, while icons go straight to the picture choice. Both have to give a defined result
 * for malformed input: no opponent at all, or a picture that is built in.
 */
#include "online/duel_opponent.h"

#include <gtest/gtest.h>

#include <string>

namespace zubrel {
namespace {

TEST(DuelOpponent, RecordedRoundIsDecodedFromTheUserObject) {
    const engine::HttpResponse response = engine::HttpResponse::answered(
        R"({"error":0,"msg":"","user":{"uid":"55","name":"Ola","rank":"7","nationality":"NO",)"
        R"("cup_seq":"3","icon":"0","id":"42","height_seq":"12,30,7","time_seq":"1.5,2"}})");
    const ServerAnswer answer = ServerAnswer::read(&response);
    // The flag changes one field only: the id "42" is passed on as gid when it is true and left
    // empty when it is false.
    for (const bool target : {false, true}) {
        const std::optional<Person> opponent = opponentFromAnswer(answer, target);
        ASSERT_TRUE(opponent);
        EXPECT_EQ(opponent->heights, (std::vector<int>{12, 30, 7}));
        // "1.5" loses its fraction and becomes 1. Only two times came for three heights, so the
        // third is filled with 0.
        EXPECT_EQ(opponent->times, (std::vector<int>{1, 2, 0}));
        EXPECT_EQ(opponent->uid, "55");
        EXPECT_EQ(opponent->name, "Ola");
        EXPECT_EQ(opponent->rank, "7");
        EXPECT_EQ(opponent->nationality, "NO");
        EXPECT_EQ(opponent->cupSeq, "3");
        EXPECT_EQ(opponent->icon, "0");
        EXPECT_EQ(opponent->gid, target ? "42" : "");
    }
}

TEST(DuelOpponent, FailedOrUserlessAnswersGiveNoOpponent) {
    // The bodies fail in four ways: an error code, no user, a user that is a string instead of an
    // object, and text that is not JSON.
    for (const char* body : {R"({"error":3,"msg":"no such player"})", R"({"error":0,"msg":""})",
                             R"({"error":0,"msg":"","user":"x"})", "not json"}) {
        const engine::HttpResponse response = engine::HttpResponse::answered(body);
        EXPECT_FALSE(opponentFromAnswer(ServerAnswer::read(&response), true)) << body;
    }
}

TEST(DuelOpponent, AvatarIconsReachOnlyTheTwelvePlaceholders) {
    using Kind = AvatarPicture::Kind;
    struct Case {
        const char* icon;
        Kind kind;
        const char* file;
    };
    // "1" and "12" select their own file, and "0" asks for a random one. "13", "05" and "-1" fall
    // back to picture 1, and so does "../x", so that text does not become part of the path. The
    // empty icon keeps the picture of the layout.
    const Case cases[] = {
        {"1", Kind::File, "texture/other/touxiang/1.png"},
        {"12", Kind::File, "texture/other/touxiang/12.png"},
        {"0", Kind::RandomFile, ""},
        {"13", Kind::File, "texture/other/touxiang/1.png"},
        {"../x", Kind::File, "texture/other/touxiang/1.png"},
        {"05", Kind::File, "texture/other/touxiang/1.png"},
        {"-1", Kind::File, "texture/other/touxiang/1.png"},
        {"", Kind::LayoutPicture, ""},
        {"../../etc", Kind::LayoutPicture, ""},
        {"https://pictures.example/a.png", Kind::Download, ""},
    };
    for (const Case& c : cases) {
        const AvatarPicture picture = avatarPicture(c.icon);
        EXPECT_EQ(picture.kind, c.kind) << c.icon;
        EXPECT_EQ(picture.file, c.file) << c.icon;
    }
    // The number is random, so the range is sampled 50 times; both ends, 1 and
    // kPlaceholderAvatars, are allowed.
    for (int i = 0; i < 50; ++i) {
        const int number = randomAvatarNumber();
        EXPECT_GE(number, 1);
        EXPECT_LE(number, kPlaceholderAvatars);
    }
}

}  // namespace
}  // namespace zubrel
