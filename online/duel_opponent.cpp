/*
 * Builds the opponent from a matchmaking answer and decides which picture an avatar sprite gets
 * for an icon text. avatarPicture only classifies the text, by length first and content second;
 * showAvatar acts on the result, handing a URL to showNetAvatar and otherwise clearing an earlier
 * download before it sets a placeholder.
 */
#include "online/duel_opponent.h"

#include <cstdlib>
#include <ctime>

#include "engine/sprites/sprite.h"
#include "online/net_avatar.h"
#include "online/person_fields.h"
#include "protocol/decimal_text.h"
#include "protocol/recorded_round.h"

namespace zubrel {
namespace {

constexpr std::size_t kLongestPlaceholderIcon = 4;
constexpr std::size_t kShortestUrlIcon = 11;

// "1" to "12" exactly: digits only, no sign, no leading zero.
int placeholderNumber(const std::string& icon) {
    if (icon.empty() || icon.size() > 2 || icon[0] == '0') {
        return 0;
    }
    for (const char c : icon) {
        if (c < '0' || c > '9') {
            return 0;
        }
    }
    // At most two digits get here, so the value cannot pass 99; "12" gives 12, while "13" gives 0,
    // the mark for no placeholder.
    const int number = parseDecimal(icon);
    return number <= kPlaceholderAvatars ? number : 0;
}

}  // namespace

std::optional<Person> opponentFromAnswer(const ServerAnswer& answer, bool withServerId) {
    const protocol::JsonObject user = answer.payload("user");
    if (!user.present()) {
        return std::nullopt;
    }
    Person opponent;
    const RecordedTurns turns = decodeRecordedRound(user.text("height_seq"), user.text("time_seq"));
    opponent.heights = turns.heights;
    opponent.times = turns.times;
    readPersonFields(user, opponent);
    // Without the flag gid keeps its default, since readPersonFields does not touch it.
    if (withServerId) {
        opponent.gid = user.text("id");
    }
    return opponent;
}

std::string placeholderAvatarFile(int number) {
    return "texture/other/touxiang/" + toDecimal(number) + ".png";
}

AvatarPicture avatarPicture(const std::string& icon) {
    if (icon.size() >= kShortestUrlIcon) {
        return {AvatarPicture::Kind::Download, {}};
    }
    if (icon.empty() || icon.size() > kLongestPlaceholderIcon) {
        return {};
    }
    if (icon == "0") {
        return {AvatarPicture::Kind::RandomFile, {}};
    }
    const int number = placeholderNumber(icon);
    if (number == 0) {
        // A short text that names no placeholder, such as "13" or "abc", falls back to picture 1,
        // while an empty text or one of 5 to 10 characters keeps the layout's picture.
        return {AvatarPicture::Kind::File, placeholderAvatarFile(1)};
    }
    return {AvatarPicture::Kind::File, placeholderAvatarFile(number)};
}

int randomAvatarNumber() {
    srand48(static_cast<long>(std::time(nullptr)));
    // lrand48 is never negative, so the remainder is 0 to 11 and the result 1 to 12; calls within
    // the same second give the same number.
    return static_cast<int>(lrand48() % kPlaceholderAvatars) + 1;
}

void showAvatar(engine::Sprite* sprite, const std::string& icon, int numberForZero) {
    if (!sprite) {
        return;
    }
    const AvatarPicture picture = avatarPicture(icon);
    // The sprite keeps its own loader, so a panel shown for another player never gets the
    // earlier player's picture.
    if (picture.kind == AvatarPicture::Kind::Download) {
        showNetAvatar(sprite, sprite, icon, 0);
        return;
    }
    // The downloaded picture is a child of the sprite, so setting a new texture alone would not
    // take it away.
    forgetNetAvatar(sprite, sprite);
    switch (picture.kind) {
        case AvatarPicture::Kind::File:
            sprite->setTexture(picture.file);
            break;
        case AvatarPicture::Kind::RandomFile:
            sprite->setTexture(placeholderAvatarFile(
                numberForZero >= 1 && numberForZero <= kPlaceholderAvatars ? numberForZero : 1));
            break;
        case AvatarPicture::Kind::Download:
        case AvatarPicture::Kind::LayoutPicture:
            break;
    }
}

}  // namespace zubrel
