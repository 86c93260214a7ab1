/*
 * Checks three decisions about addresses: which icons may be uploaded, which links may be opened
 * in the browser, and when the address of a social picture is built at all. Each is run over a
 * list of accepted and refused inputs.
 */
#include "online/picture_address.h"

#include <gtest/gtest.h>

#include "content/game_state/server_endpoint.h"

namespace zubrel {
namespace {

TEST(PictureAddress, IconsUploadedAreAvatarNumbersOrFetchablePictures) {
    // A number has to be within range and in its plain form, so "7" passes but "07" and "13" do
    // not. Plain http passes for the local machine and is refused for a remote host.
    const struct {
        const char* icon;
        bool uploadable;
    } cases[] = {
        {"0", true},
        {"7", true},
        {"12", true},
        {"13", false},
        {"07", false},
        {"-1", false},
        {"", false},
        {"https://graph.social.example/1/picture?width=250&height=250", true},
        {"http://127.0.0.1:8080/pictures/avatar_01.png", true},
        {"http://cdn.example/a.png", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isUploadableIcon(c.icon), c.uploadable) << c.icon;
    }
}

TEST(PictureAddress, OnlyWebAddressesAreOpenedInTheBrowser) {
    // Plain http to a remote host is accepted here, unlike for icons. An https address is still
    // refused when it has no host, a user part before '@' or a space.
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://www.zubrel.example/news", true},
        {"http://www.zubrel.example/", true},
        {"https://", false},
        {"intent://scan/#Intent;end", false},
        {"market://details?id=x", false},
        {"javascript:alert(1)", false},
        {"https://a@evil.example/", false},
        {"https://www.zubrel.example/a b", false},
        {"file:///sdcard/x", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isOpenableAddress(c.url), c.openable) << c.url;
    }
}

TEST(PictureAddress, TheSocialPictureTakesOnlyADecimalId) {
    overrideSocialGraphBaseUrl("https://graph.social.example");
    EXPECT_EQ(socialPictureUrl("100200300"),
              "https://graph.social.example/100200300/picture?width=250&height=250");
    // A refused id gives an empty string instead of an address. "1/../2" and "%31" would otherwise
    // change the path or stand for another id.
    for (const char* id : {"", "12a", "1/../2", "1 2", "-5", "%31"}) {
        EXPECT_EQ(socialPictureUrl(id), "") << id;
    }
    // The override is global, so it is cleared for the tests that follow.
    overrideSocialGraphBaseUrl({});
}

}  // namespace
}  // namespace zubrel
