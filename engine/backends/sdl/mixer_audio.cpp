/*
 * Plays one music track and up to 32 overlapping effects through SDL_mixer. Both load paths keep
 * decoded files in maps that own them, so a sound played again or preloaded is not read twice.
 * Playing an effect takes a free mixer channel and returns an id, and two arrays indexed by
 * channel remember that id and the effect's gain for later stops and volume changes. open() has to
 * succeed first; until then playing does nothing, though volumes are still remembered.
 */
#include "engine/backends/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"

namespace engine::sdl {

namespace {

constexpr int kChannels = 32;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. Values outside the range are clamped.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudio::MixerAudio() = default;

MixerAudio::~MixerAudio() {
    // Nothing needs releasing without a device: open() undoes its own start on failure, and files
    // are loaded only once it has succeeded.
    if (!opened_) {
        return;
    }
    // Playback stops before the data it reads from is freed, and the device closes last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : effects_) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [name, music] : music_) {
        Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("MixerAudio: no audio: %s", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("MixerAudio: cannot open the audio device: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // An id of 0 means no effect, which is why nextId_ starts at 1.
    channelIds_.assign(kChannels, 0);
    channelGains_.assign(kChannels, 1);
    opened_ = true;
    return true;
}

// The map keeps ownership of what is returned. Failures are not remembered, so a missing file is
// looked up and logged on each request.
Mix_Music* MixerAudio::loadMusic(const std::string& file) {
    if (auto found = music_.find(file); found != music_.end()) {
        return found->second;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    Mix_Music* music = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!music) {
        log("MixerAudio: cannot play %s", file.c_str());
        return nullptr;
    }
    music_[file] = music;
    return music;
}

Mix_Chunk* MixerAudio::loadEffect(const std::string& file) {
    if (auto found = effects_.find(file); found != effects_.end()) {
        return found->second;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("MixerAudio: cannot play %s", file.c_str());
        return nullptr;
    }
    effects_[file] = chunk;
    return chunk;
}

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (!opened_) {
        return;
    }
    Mix_Music* music = loadMusic(file);
    if (!music) {
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // For music the number is how many times to play: 1 is once, -1 is without end.
    Mix_PlayMusic(music, loop ? -1 : 1);
    currentMusic_ = file;
}

// Only the current track can be released; others that were preloaded or played earlier stay
// loaded. It is halted before it is freed.
void MixerAudio::stopBackgroundMusic(bool releaseData) {
    if (!opened_) {
        return;
    }
    Mix_HaltMusic();
    if (releaseData && !currentMusic_.empty()) {
        if (auto found = music_.find(currentMusic_); found != music_.end()) {
            Mix_FreeMusic(found->second);
            music_.erase(found);
        }
    }
    currentMusic_.clear();
}

void MixerAudio::pauseBackgroundMusic() {
    if (opened_) {
        Mix_PauseMusic();
    }
}

void MixerAudio::resumeBackgroundMusic() {
    if (opened_) {
        Mix_ResumeMusic();
    }
}

bool MixerAudio::isBackgroundMusicPlaying() const {
    // Paused music still counts as playing for the mixer.
    return opened_ && Mix_PlayingMusic() != 0;
}

void MixerAudio::preloadBackgroundMusic(const std::string& file) {
    if (opened_) {
        loadMusic(file);
    }
}

// The value is kept even without a device, and playBackgroundMusic() applies it at each start.
void MixerAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0F, 1.0F);
    if (opened_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
}

unsigned MixerAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                                float gain) {
    if (!opened_) {
        return 0;
    }
    Mix_Chunk* chunk = loadEffect(file);
    if (!chunk) {
        return 0;
    }
    // For effects the number counts extra repeats, so 0 plays once. The mixer picks a free channel
    // and answers -1 when all are busy, which the caller sees as id 0.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return 0;
    }
    const unsigned id = nextId_++;
    channelIds_[static_cast<std::size_t>(channel)] = id;
    channelGains_[static_cast<std::size_t>(channel)] = std::clamp(gain, 0.0F, 1.0F);
    // A channel keeps the volume of its last effect, so it is set anew for each one.
    applyEffectVolume(channel);
    const float p = std::clamp(pan, -1.0F, 1.0F);
    // Panning only lowers the far side: 0.5 gives left 255 * 0.5, rounded to 128, and right 255.
    // At 0 both stay at 255.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0F, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0F, 1 + p))));
    return id;
}

// Master volume and own gain multiply: 0.5 and 0.5 give 0.25, or 32 of 128.
void MixerAudio::applyEffectVolume(int channel) {
    Mix_Volume(channel,
               mixerVolume(effectsVolume_ * channelGains_[static_cast<std::size_t>(channel)]));
}

// An id whose channel has since been reused matches nothing, so a late stop is harmless.
void MixerAudio::stopEffect(unsigned id) {
    if (!opened_ || id == 0) {
        return;
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelIds_[static_cast<std::size_t>(channel)] == id) {
            // A finished channel may already play a newer effect; the id tells them apart.
            if (Mix_Playing(channel)) {
                Mix_HaltChannel(channel);
            }
            channelIds_[static_cast<std::size_t>(channel)] = 0;
        }
    }
}

void MixerAudio::stopAllEffects() {
    if (opened_) {
        Mix_HaltChannel(-1);
        std::fill(channelIds_.begin(), channelIds_.end(), 0);
    }
}

void MixerAudio::preloadEffect(const std::string& file) {
    if (opened_) {
        loadEffect(file);
    }
}

void MixerAudio::unloadEffect(const std::string& file) {
    auto found = effects_.find(file);
    if (found == effects_.end()) {
        return;
    }
    // The mixer must not be playing a chunk while it is freed.
    for (int channel = 0; channel < kChannels; ++channel) {
        // The mixer may also name a chunk that has already finished on this channel; halting an
        // idle channel does no harm.
        if (Mix_GetChunk(channel) == found->second) {
            Mix_HaltChannel(channel);
        }
    }
    Mix_FreeChunk(found->second);
    effects_.erase(found);
}

// Also adjusts effects that are already playing, each keeping its own gain.
void MixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0F, 1.0F);
    if (opened_) {
        for (int channel = 0; channel < kChannels; ++channel) {
            applyEffectVolume(channel);
        }
    }
}

}  // namespace engine::sdl
