// The package's assets through the NDK's asset manager (phone builds only).
#pragma once

#include <android/asset_manager.h>

#include <memory>

#include "engine/backends/android/asset_files.h"

namespace engine::android {

// `manager` comes from AAssetManager_fromJava and must outlive the returned reader.
std::unique_ptr<AssetFiles> makeAssetManagerFiles(AAssetManager* manager);

}  // namespace engine::android
