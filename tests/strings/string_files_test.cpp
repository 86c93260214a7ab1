// Guards the content of the string sources: every language has exactly the keys the game
// looks up, and every text can be used as the game uses it.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kDir = ZUBREL_STRINGS_DIR;

// Each code serves twice: as part of the file name, so "en" means string_en.json, and as the
// suffix of the parameterized test names. GoogleTest wants such suffixes unique and made of
// letters, digits or underscores, so a code like "pt-BR" would not do here.
const std::vector<std::string> kCodes{"en", "zh", "ja", "ar", "fr",  "ge", "it", "ko",
                                      "po", "ru", "sp", "th", "tzh", "pl", "tr"};

// Every key the game looks up: the screens' texts, "INVITE FRIEND" and the drink names.
const std::set<std::string> kKeys{
    "best_score", "bonus", "buy", "challenge", "challenge_code", "Congratulation_Get",
    "Congratulation_Introduce", "Congratulation_Title", "date", "energy_no_enough", "exit_message",
    "exit_negative", "exit_positive", "FBfriends", "fb_share_title", "fb_share_title2",
    "featured_apps", "friend_code", "game_start", "get_christmas_drinks", "global", "around_you",
    "bad", "good", "great", "perfect", "got_coins", "help_above", "help_full", "help_good",
    "help_great", "help_hold", "help_perfect", "help_release", "help_surface", "help_title",
    "higher_rank", "lower_rank", "hint_hold", "hitback", "invite_des1", "invite_des2",
    "invite_des3", "languages", "love_our_game", "master_challenge", "matching", "maybe_later",
    "message", "message_challenge_before", "message_challenge_btntext", "message_challenge_recent",
    "message_challenge_today", "message_nomessage", "monthly_mission", "monthly_ranking",
    "more_coins", "nationality", "new", "new_drink", "no_thanks", "normal", "normaly", "ok",
    "perfect_challenge", "play", "profile", "progress_not_saved", "ranking", "rate_it",
    "rate_ourapp", "save", "score", "select", "select_drink", "setting", "share_text", "shop",
    "shop_title", "skilled_challenge", "sound_off", "sound_on", "special", "speed_up", "start",
    "success", "title_language", "to_buy_coins", "to_buy_energy", "unlocked_new_challenge",
    "vs_friend", "vs_player", "watch_video", "welcome", "welcome_back", "win_times", "world_s_best",
    "your_best", "your_code", "INVITE FRIEND",
    // words drawn over pictures
    "free_coins", "more_games", "new_record",
    // drinks
    "cola", "veg_juice", "orange_juice", "soda", "redbull", "milk", "red_wine", "water", "soy",
    "coffee", "bohea", "green_tea", "urine", "chemical", "gasoline", "mouthwash", "sauce",
    "champagne", "hot_chocolate", "snow_man"};

// Texts the game uses as printf formats, the longest argument it passes, and the result
// buffer (99 bytes); every other text must hold no conversion at all.
struct Format {
    // Compared whole with what conversions() extracts and also searched for literally, so flags or
    // a width in the English text would have to stand here too.
    std::string placeholder;
    std::string longestArgument;
};
// The keys must also stand in kKeys: the English text of each is expected to hold exactly this one
// placeholder, and the buffer test stops at a key that a language lacks.
const std::map<std::string, Format> kFormats{
    {"challenge_code", {"%s", "00000001"}},
    {"share_text", {"%d", "999999"}},
    {"win_times", {"%s", "9999"}},
    {"message_challenge_recent", {"%s", "Player123456"}},
    {"message_challenge_today", {"%s", "Player123456"}},
    {"message_challenge_before", {"%s", "Player123456"}},
};
constexpr size_t kFormatBuffer = 99;

using Table = std::map<std::string, std::string>;

// Reads one file as an object of key -> text; failures are reported to the running test.
Table readTable(const std::string& code) {
    const auto path = kDir / ("string_" + code + ".json");
    std::ifstream in(path, std::ios::binary);
    // Not fatal: an unopened file leaves the content empty, so parsing reports a second failure
    // and the caller gets an empty table.
    EXPECT_TRUE(in) << path;
    std::ostringstream content;
    content << in.rdbuf();
    const std::string json = content.str();
    rapidjson::Document document;
    // By default RapidJSON copies string bytes unchecked; this flag turns invalid UTF-8 into a
    // parse error.
    document.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        ADD_FAILURE() << path << ": " << rapidjson::GetParseError_En(document.GetParseError())
                      << " at offset " << document.GetErrorOffset();
        return {};
    }
    if (!document.IsObject()) {
        ADD_FAILURE() << path << ": the top level is not an object";
        return {};
    }
    Table table;
    for (const auto& member : document.GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        if (!member.value.IsString()) {
            ADD_FAILURE() << path << ": \"" << key << "\" is not a text";
            continue;
        }
        const std::string value(member.value.GetString(), member.value.GetStringLength());
        // RapidJSON keeps repeated names as separate members; emplace refuses the second, so the
        // first text stays and the repetition is reported.
        EXPECT_TRUE(table.emplace(key, value).second) << path << ": \"" << key << "\" twice";
    }
    return table;
}

// Every '%' of a text: the conversion it starts, "%?" when it starts none ("%%" is plain).
// The space flag counts, since printf would read "50% de" as "% d".
std::vector<std::string> conversions(const std::string& text) {
    // Flags, width, precision, length and conversion letter, in printf's order. A "*" width and
    // "%n" are not in the pattern, so both come out as "%?".
    static const std::regex conversion(
        R"(^%[-+ #0]*[0-9]*(\.[0-9]+)?(hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcsp])");
    std::vector<std::string> found;
    // For "50% de" the search stops at 2, records "% d" and resumes at 5; for "100%" the last
    // character gives "%?".
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
        // Both characters are skipped together; otherwise the second would be taken for a start
        // and "%%d" would yield "%d".
        if (text.compare(at, 2, "%%") == 0) {
            at += 2;
            continue;
        }
        std::smatch match;
        // The match refers into this string, so it needs a name and must live until the match has
        // been read. Cutting at the '%' lets the pattern's ^ hold.
        const std::string rest = text.substr(at);
        if (std::regex_search(rest, match, conversion)) {
            found.push_back(match.str());
            at += match.length();
        } else {
            found.emplace_back("%?");
            // One step only, so a conversion close behind is still seen: "% %d" gives "%?" and
            // then "%d".
            ++at;
        }
    }
    return found;
}

// Keeps the order, so texts with the same conversions in another order compare unequal; an empty
// list reads "none" in a failure message.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        out += item + " ";
    }
    return out.empty() ? "none" : out;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class StringFiles : public testing::TestWithParam<std::string> {};

// Compares whole sets, so a missing file and a stray .json file both fail; other extensions are
// ignored.
TEST(StringFilesSet, OneFilePerLanguageAndNoOther) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kDir)) {
        if (entry.path().extension() == ".json") {
            names.insert(entry.path().filename().string());
        }
    }
    std::set<std::string> expected;
    for (const auto& code : kCodes) {
        expected.insert("string_" + code + ".json");
    }
    EXPECT_EQ(names, expected);
}

// Ties English to the lists above. The other languages have their keys compared with English
// alone, so this test is their link to kKeys.
TEST(StringFilesSet, EnglishHasEveryKeyTheGameUsesAndTheFormatsItFills) {
    const Table english = readTable("en");
    std::set<std::string> keys;
    for (const auto& [key, value] : english) {
        keys.insert(key);
        const auto format = kFormats.find(key);
        const std::vector<std::string> expected =
            format == kFormats.end() ? std::vector<std::string>{}
                                     : std::vector<std::string>{format->second.placeholder};
        EXPECT_EQ(conversions(value), expected) << "\"" << key << "\": " << value;
    }
    EXPECT_EQ(keys, kKeys);
}

// Walks both tables: the first loop finds missing keys and differing conversions, the second finds
// extra keys. For "en" the file is compared with itself.
TEST_P(StringFiles, SameKeysAndPlaceholdersAsEnglish) {
    const Table english = readTable("en");
    const Table table = readTable(GetParam());
    for (const auto& [key, value] : english) {
        const auto found = table.find(key);
        if (found == table.end()) {
            ADD_FAILURE() << "missing \"" << key << "\"";
            continue;
        }
        EXPECT_EQ(joined(conversions(found->second)), joined(conversions(value)))
            << "\"" << key << "\": " << found->second;
    }
    for (const auto& [key, value] : table) {
        EXPECT_EQ(english.count(key), 1u) << "\"" << key << "\" is not an English key";
    }
}

TEST_P(StringFiles, TextsAreShownAsTheyStand) {
    const Table table = readTable(GetParam());
    for (const auto& [key, value] : table) {
        // Fatal, because front() and back() on an empty string are undefined; the remaining texts
        // of this language then go unchecked.
        ASSERT_FALSE(value.empty()) << "\"" << key << "\" is empty";
        EXPECT_FALSE(isSpace(value.front())) << "\"" << key << "\" starts with a blank";
        // Only the first two invitation parts may carry the blank that joins them to the next.
        const bool joinsNext = key == "invite_des1" || key == "invite_des2";
        // The exception covers a plain blank; a tab or line break at the end fails for these two
        // keys too.
        EXPECT_TRUE(!isSpace(value.back()) || (joinsNext && value.back() == ' '))
            << "\"" << key << "\" ends with a blank";
        EXPECT_EQ(value.find("  "), std::string::npos) << "\"" << key << "\" has a double blank";
    }
    const auto text = [&](const char* key) {
        const auto found = table.find(key);
        return found != table.end() ? found->second : std::string();
    };
    // Checks the seams as well: "Play " followed by " now" holds a double blank that neither part
    // has alone.
    const std::string invite = text("invite_des1") + text("invite_des2") + text("invite_des3");
    EXPECT_EQ(invite.find("  "), std::string::npos) << invite;
}

TEST_P(StringFiles, FormatsFitTheGamesBufferWithTheLongestArgument) {
    const Table table = readTable(GetParam());
    for (const auto& [key, format] : kFormats) {
        const auto found = table.find(key);
        ASSERT_NE(found, table.end()) << key;
        std::string text = found->second;
        const auto at = text.find(format.placeholder);
        // Fatal, since replace() would throw on npos.
        ASSERT_NE(at, std::string::npos) << key;
        // Replacing "%s" by "Player123456" adds 10 bytes, so such a text may have at most 89 bytes
        // itself; "%d" by "999999" adds 4 and leaves 95. size() counts bytes, so a Thai letter
        // costs three.
        text.replace(at, format.placeholder.size(), format.longestArgument);
        // A longer text would be cut, possibly inside a multi-byte character.
        EXPECT_LE(text.size(), kFormatBuffer) << "\"" << key << "\": " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StringFiles, testing::ValuesIn(kCodes),
                         [](const auto& language) { return language.param; });

}  // namespace
