/*
 * Makes engine services on first request, holds them for the process and can tear them down for a
 * fresh start. Accessors built on made() fill an empty slot, so a service dropped by reset() comes
 * back when next asked for. Game singletons register a drop function under a key, and reset() runs
 * those before it takes the engine's own services apart.
 */
#include "engine/app/process_state.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/installation.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/notification_center.h"
#include "engine/config/configuration.h"
#include "engine/director/director.h"
#include "engine/input/text_input.h"
#include "engine/net/http_client.h"
#include "engine/particles/particle_random.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/factory.h"
#include "engine/sprites/animation_cache.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/store/settings_store.h"
#include "engine/text/font_cache.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_defaults.h"

namespace engine {

namespace {

// Destroys what the slot holds; the slot reads empty while the destructor runs, so a
// service reached from there is made afresh instead of touching the dying one.
template <typename T>
void drop(std::unique_ptr<T>& slot) {
    std::unique_ptr<T> dropped = std::move(slot);
}

// A dropped object may make another on its way out; past this many such objects something
// keeps recreating itself.
constexpr std::size_t kMaxRemade = 64;

}  // namespace

// T's constructor runs before the slot is filled, so it must not ask for its own service: it would
// find the slot empty and construct another without end.
template <typename T>
T* ProcessState::made(std::unique_ptr<T>& slot) {
    if (!slot) {
        slot.reset(new T());
    }
    return slot.get();
}

ProcessState* ProcessState::getInstance() {
    static ProcessState* const state = new ProcessState();
    return state;
}

// The queue is made at once and never replaced: other threads post to it at any time.
ProcessState::ProcessState() : mainThreadQueue_(new MainThreadQueue()) {}
ProcessState::~ProcessState() = default;

// Works from the users of services towards the services: scenes and game singletons go first,
// while what their destructors may call is still there.
void ProcessState::reset() {
    // Tests the slot instead of calling director(), which would make a director just to end its
    // scenes.
    if (director_) {
        director_->endScenes();
    }
    dropGameObjects();
    // Releases pooled objects while the director and caches they may reach still exist.
    AutoreleasePool::getInstance()->drain();
    drop(http_);
    // Follows the HTTP client's end, so tasks it posted while shutting down are discarded too.
    mainThreadQueue_->discardPending();
    replaceDirector();
    drop(notifications_);
    drop(textInput_);
    drop(animations_);
    drop(spriteFrames_);
    drop(skeletons_);
    drop(textures_);
    drop(settings_);
    drop(configuration_);
    drop(files_);
    drop(textDefaults_);
    if (fonts_) {
        fonts_->forgetFaces();
    }
    GlyphAtlas::getInstance()->clear();
    restartParticleSeeds();
    Application::setDeviceLanguage(Application::kUnsetDeviceLanguage);
    setDebugLogging(false);
    installation::clearBroken();
    // The installed player belongs to its caller and is only unhooked; the silent recorder is
    // owned here and destroyed.
    audio_ = nullptr;
    drop(silentAudio_);
    // Drains again because the destructors run since the first drain may have autoreleased more
    // objects.
    AutoreleasePool::getInstance()->drain();
}

void ProcessState::dropGameObjects() {
    // With 3 objects registered the budget is 67: the loop drops that many, remade ones included,
    // before it gives up.
    const std::size_t budget = gameResets_.size() + kMaxRemade;
    for (std::size_t dropped = 0; !gameResets_.empty(); ++dropped) {
        if (dropped == budget) {
            log("ProcessState: %zu game objects keep coming back; left in place",
                gameResets_.size());
            // Forgets only the registrations; the objects themselves stay alive.
            gameResets_.clear();
            return;
        }
        // Newest first: later objects may lean on earlier ones.
        std::function<void()> dropNewest = std::move(gameResets_.back().drop);
        // Removed before the call because the drop function may change this list itself:
        // ProcessSlot::reset() calls removeReset(), and a destructor may register something new.
        gameResets_.pop_back();
        dropNewest();
    }
}

void ProcessState::replaceDirector() {
    if (!director_) {
        return;
    }
    // The backend that set the frame and the renderer outlives the reset.
    std::unique_ptr<Director> old = std::move(director_);
    // The slot is empty by now, so this makes a new director. The old one lives on until its
    // settings are copied, and whatever its ending scenes request from director() reaches the new
    // one.
    Director* fresh = director();
    fresh->setFrameSize(old->getFrameSize());
    fresh->setRenderer(old->getRenderer());
    old->endScenes();
}

void ProcessState::addReset(const void* key, std::function<void()> drop) {
    // Registering a key again replaces its entry and moves it to the newest place, so it is
    // dropped sooner.
    removeReset(key);
    gameResets_.push_back({key, std::move(drop)});
}

void ProcessState::removeReset(const void* key) {
    std::erase_if(gameResets_, [key](const GameReset& entry) { return entry.key == key; });
}

Director* ProcessState::director() {
    return made(director_);
}
HttpClient* ProcessState::http() {
    return made(http_);
}
MainThreadQueue* ProcessState::mainThreadQueue() {
    return mainThreadQueue_.get();
}
NotificationCenter* ProcessState::notifications() {
    return made(notifications_);
}
TextInput* ProcessState::textInput() {
    return made(textInput_);
}
AnimationCache* ProcessState::animations() {
    return made(animations_);
}
SpriteFrameCache* ProcessState::spriteFrames() {
    return made(spriteFrames_);
}
skeleton::Factory* ProcessState::skeletons() {
    return made(skeletons_);
}
FontCache* ProcessState::fonts() {
    return made(fonts_);
}
TextDefaults* ProcessState::textDefaults() {
    return made(textDefaults_);
}
TextureCache* ProcessState::textures() {
    return made(textures_);
}
SettingsStore* ProcessState::settings() {
    return made(settings_);
}
Configuration* ProcessState::configuration() {
    return made(configuration_);
}
FileUtils* ProcessState::files() {
    return made(files_);
}

AudioEngine* ProcessState::audio() {
    // Installing a player leaves an existing recorder alive, so setting null later brings back the
    // same one with its state.
    return audio_ != nullptr ? audio_ : made(silentAudio_);
}

}  // namespace engine
