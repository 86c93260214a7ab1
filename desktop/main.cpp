// The desktop program: the game in an SDL window, with the desktop stand-ins for the phone.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_shell.h"
#include "content/game_state/server_endpoint.h"
#include "desktop/autoplay.h"
#include "desktop/broken_installation.h"
#include "desktop/gallery.h"
#include "desktop/options.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/backends/sdl/mixer_audio.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/resources/file_utils.h"
#include "platform/android_helper.h"
#include "platform/desktop_host.h"
#include "platform/desktop_kit.h"
#include "platform/vq_platform_ludrix_helper.h"

namespace {

// Where the player's progress lives: $XDG_DATA_HOME/zubrel or ~/.local/share/zubrel.
std::string dataDirectory() {
    // An empty variable counts as unset, here and for HOME below. The results end in a slash: with
    // HOME=/home/player the path is /home/player/.local/share/zubrel/.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/zubrel/";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/zubrel/";
    }
    // With neither variable set, the data goes into a folder relative to the working directory.
    return "./zubrel-data/";
}

// The device language from the locale ("de_AT.UTF-8" -> "de-AT"; "zh_TW" -> "zh-TW").
std::string localeLanguage() {
    // The usual POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable that
    // is unset, empty, "C" or "POSIX" names no language, so the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value || std::string(value) == "C" || std::string(value) == "POSIX") {
            continue;
        }
        std::string tag(value);
        // Cuts off the encoding and the modifier, so "de_DE@euro" becomes "de_DE". When neither
        // sign occurs, find_first_of gives npos and substr keeps the whole text.
        tag = tag.substr(0, tag.find_first_of(".@"));
        for (char& c : tag) {
            if (c == '_') {
                c = '-';
            }
        }
        return tag;
    }
    return "en";
}

// Renders every gallery screen into `directory` with a fixed frame step; returns the exit code.
int runGallery(zubrel::AppShell& shell, engine::sdl::SdlBackend& backend,
               const std::string& directory) {
    engine::ManualClock clock;
    // The manual clock goes in before the game launches, so that start-up already reads the
    // controlled time.
    engine::setClock(&clock);
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    if (!shell.application().applicationDidFinishLaunching()) {
        return 1;
    }
    shell.runSecondStage();
    int failures = 0;
    for (const desktop::GalleryEntry& entry : desktop::galleryEntries()) {
        director->replaceScene(entry.build());
        // For each frame it wants, settleEntry calls back here. The clock moves first, so the main
        // loop sees exactly one gallery frame of elapsed time, however long the drawing really
        // takes.
        desktop::settleEntry(entry, [&] {
            clock.advance(desktop::kGalleryFrame);
            director->mainLoop();
        });
        // A picture that can't be written is counted and the run goes on, so one failure doesn't
        // cost the remaining pictures. The exit code is then 1.
        if (!backend.writeScreenshot(directory + "/" + entry.name + ".png")) {
            ++failures;
        }
    }
    director->endScenes();
    // The engine holds a pointer to the local clock, so it is taken back before the function
    // returns, and only after the scenes have ended.
    engine::setClock(nullptr);
    if (desktop::stopForBrokenInstallation()) {
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

// Runs the game with no window for `seconds` of game time at 60 frames a second.
int runHeadless(double seconds) {
    // Game time starts at the real date and from there moves only by the steps given below.
    engine::headless::HeadlessBackend backend({720, 1280}, engine::SystemClock().unixSeconds());
    backend.setRecording(false);
    zubrel::AppShell shell;
    if (!shell.application().applicationDidFinishLaunching()) {
        return 1;
    }
    constexpr double kFrame = 1.0 / 60;
    // Time is added up in steps of 1/60 s, so 5 seconds come to about 300 frames, run as fast as
    // the machine allows.
    for (double t = 0; t < seconds; t += kFrame) {
        if (desktop::stopForBrokenInstallation()) {
            return 1;
        }
        backend.step(kFrame, kFrame);
    }
    // The check in the loop comes before each step, so this one covers the last step, and also a
    // loop that never ran.
    if (desktop::stopForBrokenInstallation()) {
        return 1;
    }
    engine::log("zubrel: ran %.1f s of game time headless", seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "zubrel: %s\n%s", error.c_str(), desktop::usageText());
        // Wrong options or a wrong environment value end with code 2, while failures to start or
        // run end with 1.
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::usageText(), stdout);
        return 0;
    }
    const char* rootFromEnvironment = std::getenv("ZUBREL_RESOURCES");
    // The option wins over the environment variable, and a non-empty variable wins over the path
    // fixed at build time.
    const std::string root = !options.resourceDirectory.empty() ? options.resourceDirectory
                             : rootFromEnvironment && *rootFromEnvironment ? rootFromEnvironment
                                                                           : ZUBREL_RESOURCE_ROOT;
    const std::string data =
        options.writableDirectory.empty() ? dataDirectory() : options.writableDirectory;
    std::string language = options.language.empty() ? localeLanguage() : options.language;
    if (!options.country.empty()) {
        // The country replaces everything after the first hyphen: "de-AT" with CH becomes "de-CH".
        // Without a hyphen the whole tag is kept, so "en" becomes "en-CH".
        language = language.substr(0, language.find('-')) + "-" + options.country;
    }
    engine::Application::setDeviceLanguage(language);
    // On the desktop the phone's host activity is played by a stand-in.
    zubrel::AndroidHelper::getInstance()->setHost(std::make_unique<zubrel::DesktopHost>());
    zubrel::VQPlatformLudrixHelper::setChannel(std::make_unique<zubrel::DesktopKit>());

    const char* serverFromEnvironment = std::getenv("ZUBREL_SERVER_URL");
    // The variable is used only when no server was given as an option. It goes through the same
    // parser as --server, so the same checks apply, and on success the call stores the URL in
    // options.
    if (options.serverUrl.empty() && serverFromEnvironment && *serverFromEnvironment &&
        !desktop::parseOptions({"--server", serverFromEnvironment}, options, error)) {
        std::fprintf(stderr, "zubrel: ZUBREL_SERVER_URL: %s\n", error.c_str());
        return 2;
    }
    if (!options.serverUrl.empty()) {
        zubrel::overrideGameServerBaseUrl(options.serverUrl);
        // The local server also stands in for the social network's pictures.
        zubrel::overrideSocialGraphBaseUrl(options.serverUrl + "/graph");
    } else if (options.bot.mode == zubrel::PvpMode) {
        std::fprintf(stderr, "zubrel: --mode pvp needs --server URL (or ZUBREL_SERVER_URL)\n%s",
                     desktop::usageText());
        return 2;
    }
    if (options.headless && options.autoplay) {
        options.bot.resourceRoot = root;
        options.bot.dataDirectory = data;
        // Autoplay gets both directories through its options and returns before the engine's file
        // paths are set below.
        return desktop::runAutoplay(options.bot, stdout);
    }
    engine::FileUtils::getInstance()->setResourceRoot(root);
    engine::FileUtils::getInstance()->setWritablePath(data);
    if (options.headless) {
        // A time of zero or less means 5 seconds here, while the window is handed the value
        // unchanged.
        return runHeadless(options.seconds > 0 ? options.seconds : 5);
    }

    engine::sdl::SdlBackend::Options window;
    window.screenshotDirectory = options.screenshotDirectory;
    window.quitAfterSeconds = options.seconds;
    // The gallery has a fixed size of 720 by 1280, the same as the headless run, and its window
    // stays hidden.
    if (!options.galleryDirectory.empty()) {
        window.width = 720;
        window.height = 1280;
        window.hidden = true;
    }
    // The shell is declared before the backend, which is given a pointer to its application.
    // Locals are destroyed in reverse order, so the backend goes first and the pointer stays valid
    // for its lifetime.
    zubrel::AppShell shell;
    engine::sdl::SdlBackend backend(window);
    if (!backend.open(&shell.application())) {
        engine::log(
            "zubrel: no window could be opened (without a display, try --headless or "
            "xvfb-run)");
        return 1;
    }
    if (!options.galleryDirectory.empty()) {
        // The gallery leaves before the audio is opened, so it needs no sound device.
        return runGallery(shell, backend, options.galleryDirectory);
    }
    engine::sdl::MixerAudio audio;
    if (audio.open()) {
        engine::setAudio(&audio);
    } else {
        engine::log("zubrel: no audio device, so the game plays silently");
    }
    const int code = backend.run(shell.application());
    // The engine's pointer to the local mixer is cleared before the mixer is destroyed at the end
    // of main.
    engine::setAudio(nullptr);
    return code;
}
