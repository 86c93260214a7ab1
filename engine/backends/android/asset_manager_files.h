// The package's assets through the NDK's asset manager (phone builds only).
#pragma once

#include <jni.h>

#include <memory>

#include "engine/backends/android/asset_files.h"

namespace engine::android {

// The assets of the Java `android.content.res.AssetManager` given; the reader holds a global
// reference to it, so the native manager stays valid as long as the reader. Null when
// `assetManager` is null.
std::unique_ptr<PackagedFiles> makeAssetManagerFiles(JNIEnv* env, jobject assetManager);

}  // namespace engine::android
