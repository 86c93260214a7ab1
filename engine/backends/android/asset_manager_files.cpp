/*
 * Reads packaged files through the NDK's asset manager. The factory turns the Java object into a
 * global reference and a native manager, and the reader keeps both for its lifetime. Names are
 * checked with isAssetName() before each open, and what is read is copied out, so no result
 * depends on an open asset.
 */
#include "engine/backends/android/asset_manager_files.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include "engine/jni/jni_helper.h"

namespace engine::android {

namespace {

class AssetManagerFiles final : public PackagedFiles {
  public:
    AssetManagerFiles(jobject held, AAssetManager* manager) : held_(held), manager_(manager) {}
    ~AssetManagerFiles() override {
        // Deleting the reference needs the JNIEnv of the thread that destroys the reader.
        if (JNIEnv* env = engine::jni::getEnv()) {
            env->DeleteGlobalRef(held_);
        }
    }
    // A copy would delete the same global reference a second time.
    AssetManagerFiles(const AssetManagerFiles&) = delete;
    AssetManagerFiles& operator=(const AssetManagerFiles&) = delete;

    bool exists(const std::string& name) const override {
        if (!manager_ || !isAssetName(name)) {
            return false;
        }
        // Opening is the test for existence, so the handle has to be closed again.
        AAsset* asset = AAssetManager_open(manager_, name.c_str(), AASSET_MODE_UNKNOWN);
        if (!asset) {
            return false;
        }
        AAsset_close(asset);
        return true;
    }

    std::optional<std::vector<unsigned char>> read(const std::string& name) const override {
        if (!manager_ || !isAssetName(name)) {
            return std::nullopt;
        }
        // Closes the asset on every way out, after the return value has been built from its
        // buffer.
        std::unique_ptr<AAsset, decltype(&AAsset_close)> asset(
            AAssetManager_open(manager_, name.c_str(), AASSET_MODE_BUFFER), &AAsset_close);
        if (!asset) {
            return std::nullopt;
        }
        const auto length = AAsset_getLength64(asset.get());
        const auto* data = static_cast<const unsigned char*>(AAsset_getBuffer(asset.get()));
        // An empty asset may have no buffer and still counts as read, giving zero bytes; a missing
        // buffer is a failure when the length is above zero.
        if (length < 0 || (length > 0 && !data)) {
            return std::nullopt;
        }
        return std::vector<unsigned char>(data, data + length);
    }

  private:
    jobject held_;
    AAssetManager* manager_;
};

}  // namespace

std::unique_ptr<PackagedFiles> makeAssetManagerFiles(JNIEnv* env, jobject assetManager) {
    if (!env || !assetManager) {
        return nullptr;
    }
    jobject held = env->NewGlobalRef(assetManager);
    AAssetManager* manager = held ? AAssetManager_fromJava(env, held) : nullptr;
    if (!manager) {
        // Without a native manager no reader takes over the reference, so it is released here.
        if (held) {
            env->DeleteGlobalRef(held);
        }
        return nullptr;
    }
    return std::make_unique<AssetManagerFiles>(held, manager);
}

}  // namespace engine::android
