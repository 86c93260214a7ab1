/*
 * Turns the program's arguments into an Options record in one left-to-right pass, then checks how
 * the chosen options fit together. Each branch of the pass recognises a flag, checks its value if
 * it takes one and stores it, with two small helpers judging numbers and locale codes. The first
 * problem ends the parse with a message in `error`; by then `options` may already hold the values
 * read before it, so it should be used only after a true result. The combination checks wait until
 * the pass is over, which lets the flags come in any order.
 */
#include "desktop/options.h"

#include <cstdlib>

namespace desktop {

namespace {

// strtod leaves `end` at the first character it could not use, so the whole text was a number only
// if that is the terminator: "2.5" passes, "12x" stops at the x and fails. An empty text also ends
// on the terminator, hence the separate test, without which it would read as 0.
bool toNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// Checks only the shape, 2 to 8 letters, hyphens or underscores, not whether the code exists: "de"
// and "zh-Hant" (7 characters) pass, "d" does not. Country codes go through the same test.
bool isLanguageCode(const std::string& code) {
    if (code.size() < 2 || code.size() > 8) {
        return false;
    }
    for (char c : code) {
        // isalpha is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        if (!(std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '_')) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The adjacent literals join into one string with static lifetime, so the caller never frees it. A
// flag added to parseOptions needs its line here by hand.
const char* usageText() {
    return "usage: zubrel [options]\n"
           "  --headless              run without a window (the headless backend)\n"
           "  --writable-dir DIR      where the database and settings live\n"
           "  --resources DIR         the resource root\n"
           "  --language CODE         the device language, e.g. de, pt-BR, zh-Hant\n"
           "  --country CODE          the device country, e.g. AT\n"
           "  --seconds N             quit cleanly after N seconds\n"
           "  --server URL            the game server (http://127.0.0.1:PORT for a local one);\n"
           "                          ZUBREL_SERVER_URL does the same\n"
           "  --screenshot DIR        F12 (and the end of a timed run) writes PNGs to DIR\n"
           "  --gallery DIR           render every screen to PNGs in DIR and quit\n"
           "  --autoplay N            with --headless: a bot plays N rounds and prints them\n"
           "  --seed S --mode normal|skilled|perfect|master|pvp --skill 0..1 --json\n"
           "                          the bot's seed (it chooses every glass), mode, skill\n"
           "                          (default 0.8; 1 aims every pour at perfect) and JSON\n"
           "                          lines, each written out as it is made\n"
           "                          pvp: N duels against players of the game server\n"
           "                          (--server or ZUBREL_SERVER_URL), one line each\n"
           "  --hit-back              with --mode pvp: print the challenge records the menu\n"
           "                          finds, then hit back at them, newest first, one a duel\n"
           "  --max-turns N           the most turns a bot's round lasts (default 300): the\n"
           "                          bot then releases early, so every round ends\n"
           "  --help                  this text\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        const bool hasValue = i + 1 < args.size();
        // Empty when the flag is the last argument; branches that need a value test `hasValue`
        // before they use it.
        const std::string value = hasValue ? args[i + 1] : std::string();
        double number = 0;
        // Returns false so that a branch can set the message and leave the parser in one
        // statement.
        auto needsValue = [&] {
            error = "option " + flag + " needs a value";
            return false;
        };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--help") {
            // Only recorded: parsing goes on, and a bad argument after --help still makes the
            // result false.
            options.help = true;
        } else if (flag == "--json") {
            options.bot.json = true;
        } else if (flag == "--hit-back") {
            options.bot.hitBack = true;
        } else if (flag == "--writable-dir" || flag == "--resources" || flag == "--screenshot" ||
                   flag == "--gallery") {
            if (!hasValue) {
                return needsValue();
            }
            (flag == "--writable-dir" ? options.writableDirectory
             : flag == "--resources"  ? options.resourceDirectory
             : flag == "--screenshot" ? options.screenshotDirectory
                                      : options.galleryDirectory) = value;
            // Steps over the value so the loop does not read it as a flag: with the flag at 0 and
            // its value at 1, the next round starts at 2.
            ++i;
        } else if (flag == "--server") {
            if (!hasValue) {
                return needsValue();
            }
            if (!(value.starts_with("https://") || value.starts_with("http://")) ||
                value.ends_with("/")) {
                error = "option --server takes a URL such as http://127.0.0.1:8080, not " + value;
                return false;
            }
            options.serverUrl = value;
            ++i;
        } else if (flag == "--language" || flag == "--country") {
            if (!hasValue) {
                return needsValue();
            }
            if (!isLanguageCode(value)) {
                error = "option " + flag + " takes a code such as de or AT, not " + value;
                return false;
            }
            (flag == "--language" ? options.language : options.country) = value;
            ++i;
        } else if (flag == "--seconds" || flag == "--skill" || flag == "--autoplay" ||
                   flag == "--seed" || flag == "--max-turns") {
            if (!hasValue) {
                return needsValue();
            }
            if (!toNumber(value, number) || number < 0) {
                error = "option " + flag + " takes a number that is not negative, not " + value;
                return false;
            }
            if (flag == "--seconds") {
                options.seconds = number;
            } else if (flag == "--skill") {
                options.bot.skill = number;
            } else if (flag == "--max-turns") {
                // The cast drops the fraction, so 2.9 becomes 2.
                options.bot.maxTurns = static_cast<int>(number);
            } else if (flag == "--autoplay") {
                // Kept apart from the round count so that the check after the loop can tell
                // "--autoplay 0" from no --autoplay at all.
                options.autoplay = true;
                options.bot.rounds = static_cast<int>(number);
            } else {
                options.bot.seed = static_cast<long>(number);
            }
            ++i;
        } else if (flag == "--mode") {
            // One message serves both a missing and an unknown mode; the short circuit keeps
            // parseMode from being asked about a missing value.
            if (!hasValue || !parseMode(value, options.bot.mode)) {
                error = "option --mode takes normal, skilled, perfect, master or pvp";
                return false;
            }
            ++i;
        } else {
            error = "unknown option " + flag;
            return false;
        }
    }
    // Tests the truncated count, so "--autoplay 0.5" has become 0 and is refused.
    if (options.autoplay && (!options.headless || options.bot.rounds < 1)) {
        error = "--autoplay N needs --headless and N of 1 or more";
        return false;
    }
    // Testing autoplay is enough here, since the check above has already tied it to --headless.
    if (options.bot.mode == zubrel::PvpMode && !options.autoplay) {
        error = "--mode pvp is the bot's duel mode: it needs --headless --autoplay N";
        return false;
    }
    if (options.bot.hitBack && options.bot.mode != zubrel::PvpMode) {
        error = "--hit-back is a way to play the duel mode: it needs --mode pvp";
        return false;
    }
    // As autoplay requires headless, this also rules out --gallery together with --autoplay.
    if (options.headless && !options.galleryDirectory.empty()) {
        error = "--gallery draws pictures and cannot run --headless";
        return false;
    }
    return true;
}

}  // namespace desktop
