// The desktop program: the game in an SDL window, with the desktop stand-ins for the phone.
#include <cstdlib>
#include <string>

#include "app/app_shell.h"
#include "desktop/gallery.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/backends/sdl/mixer_audio.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/resources/file_utils.h"
#include "platform/android_helper.h"
#include "platform/desktop_host.h"

namespace {

// Where the player's progress lives: $XDG_DATA_HOME/zubrel or ~/.local/share/zubrel.
std::string dataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/zubrel/";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/zubrel/";
    }
    return "./zubrel-data/";
}

// The device language from the locale ("de_AT.UTF-8" -> "de-AT"; "zh_TW" -> "zh-TW").
std::string localeLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value || std::string(value) == "C" || std::string(value) == "POSIX") {
            continue;
        }
        std::string tag(value);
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
        for (double t = 0; t <= entry.settleSeconds; t += 1.0 / 60) {
            clock.advance(1.0 / 60);
            director->mainLoop();
        }
        if (!backend.writeScreenshot(directory + "/" + entry.name + ".png")) {
            ++failures;
        }
    }
    director->endScenes();
    engine::setClock(nullptr);
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Options: --screenshot DIR (F12 writes a PNG there), --quit-after SECONDS (ends the run by
// itself, with a last screenshot when a directory was given), --gallery DIR (renders every
// screen into DIR at 720 x 1280 in a hidden window and exits).
int main(int argc, char** argv) {
    engine::sdl::SdlBackend::Options options;
    std::string galleryDirectory;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--screenshot") {
            options.screenshotDirectory = argv[i + 1];
        } else if (flag == "--quit-after") {
            options.quitAfterSeconds = std::atof(argv[i + 1]);
        } else if (flag == "--gallery") {
            galleryDirectory = argv[i + 1];
        } else {
            engine::log("zubrel: unknown option %s", flag.c_str());
            return 2;
        }
    }
    if (argc % 2 == 0) {
        engine::log("zubrel: option %s needs a value", argv[argc - 1]);
        return 2;
    }
    const char* root = std::getenv("ZUBREL_RESOURCES");
    engine::FileUtils::instance().setResourceRoot(root && *root ? root : ZUBREL_RESOURCE_ROOT);
    engine::FileUtils::instance().setWritablePath(dataDirectory());
    engine::Application::setDeviceLanguage(localeLanguage());

    // On the desktop the phone's host activity is played by a stand-in.
    zubrel::AndroidHelper::getInstance()->setHost(std::make_unique<zubrel::DesktopHost>());
    zubrel::AppShell shell;
    if (!galleryDirectory.empty()) {
        options.width = 720;
        options.height = 1280;
        options.hidden = true;
    }
    engine::sdl::SdlBackend backend(options);
    if (!backend.open(&shell.application())) {
        engine::log("zubrel: no window could be opened");
        return 1;
    }
    if (!galleryDirectory.empty()) {
        return runGallery(shell, backend, galleryDirectory);
    }
    engine::sdl::MixerAudio audio;
    if (audio.open()) {
        engine::setAudio(&audio);
    } else {
        engine::log("zubrel: no audio device, so the game plays silently");
    }
    const int code = backend.run(shell.application());
    engine::setAudio(nullptr);
    return code;
}
