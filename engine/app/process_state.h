// The owner of everything the engine keeps per process, and the reset that restores it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AudioEngine;
class AnimationCache;
class Configuration;
class Director;
class FileUtils;
class FontCache;
class HttpClient;
class MainThreadQueue;
class NotificationCenter;
class RecordingAudio;
class SettingsStore;
class SpriteFrameCache;
struct TextDefaults;
class TextInput;
class TextureCache;
namespace skeleton {
class Factory;
}

// Every engine service is made here on first use and reached through its class's
// getInstance(). reset() brings the process back to how it started: scenes end, the
// registered game singletons are dropped (newest first), then the HTTP client (its worker
// joined), the main-thread queue's waiting tasks, the director (scheduler, actions, event
// dispatcher with its touch owner), notifications, text input, the picture, frame, animation and
// skeleton caches, settings, configuration, file paths, the text defaults and the audio player;
// particle seeds start over, the device language is "en" again, debug logging is off and a
// broken-installation report is forgotten.
// The font cache forgets its faces and the glyph atlas starts empty, so what one start-up drew
// never fills the atlas of the next; the fonts' file bytes stay (reading them is slow) and so does
// the autorelease pool. A phone process never resets; tests do between cases. Main thread only.
class ProcessState {
  public:
    // Never destroyed: objects released at exit may still reach the services.
    static ProcessState* getInstance();

    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    void reset();

    // Registers how to drop one process-wide object of the game; reset() runs it. `key`
    // identifies the registration (one per key).
    void addReset(const void* key, std::function<void()> drop);
    // Forgets the registration (the object was dropped by its owner).
    void removeReset(const void* key);

    Director* director();
    HttpClient* http();
    MainThreadQueue* mainThreadQueue();
    NotificationCenter* notifications();
    TextInput* textInput();
    AnimationCache* animations();
    SpriteFrameCache* spriteFrames();
    skeleton::Factory* skeletons();
    FontCache* fonts();
    TextDefaults* textDefaults();
    TextureCache* textures();
    SettingsStore* settings();
    Configuration* configuration();
    FileUtils* files();
    // The installed audio player, else a silent recorder.
    AudioEngine* audio();
    // Installs the audio player (the caller keeps ownership); null restores the recorder.
    void setAudio(AudioEngine* player) { audio_ = player; }

  private:
    ProcessState();
    ~ProcessState();
    template <typename T>
    static T* made(std::unique_ptr<T>& slot);
    void dropGameObjects();
    void replaceDirector();

    struct GameReset {
        const void* key;
        std::function<void()> drop;
    };
    std::vector<GameReset> gameResets_;

    std::unique_ptr<Director> director_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<MainThreadQueue> mainThreadQueue_;
    std::unique_ptr<NotificationCenter> notifications_;
    std::unique_ptr<TextInput> textInput_;
    std::unique_ptr<AnimationCache> animations_;
    std::unique_ptr<SpriteFrameCache> spriteFrames_;
    std::unique_ptr<skeleton::Factory> skeletons_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<TextDefaults> textDefaults_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Configuration> configuration_;
    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<RecordingAudio> silentAudio_;
    AudioEngine* audio_ = nullptr;
};

}  // namespace engine
