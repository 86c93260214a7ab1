// The desktop program's command line.
#pragma once

#include <string>
#include <vector>

#include "desktop/autoplay.h"

namespace desktop {

// Everything the command line can ask for.
struct Options {
    // No window: the headless backend drives the game (and the bot, with --autoplay).
    bool headless = false;
    bool help = false;
    // Where the database and settings live; empty: the user's data directory.
    std::string writableDirectory;
    // The resource root; empty: ZUBREL_RESOURCES or the build's resource root.
    std::string resourceDirectory;
    // What the device would report; empty: taken from the locale.
    std::string language;
    std::string country;
    // Seconds to run before quitting cleanly (game time headless, real time in a window).
    double seconds = 0;
    std::string screenshotDirectory;
    // The game server's base URL instead of the configured one; empty: ZUBREL_SERVER_URL or
    // the configuration.
    std::string serverUrl;
    std::string galleryDirectory;
    bool autoplay = false;
    AutoplayOptions bot;
};

// Reads the arguments after the program name. False with `error` set for an unknown option, a
// missing or bad value, or a combination that makes no sense.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// The --help text.
const char* usageText();

}  // namespace desktop
