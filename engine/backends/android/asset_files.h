// Read-only access to the files shipped with the app: a folder on Linux, the package's assets
// through the asset manager on a phone.
#pragma once

#include <memory>
#include <string>

#include "engine/resources/packaged_files.h"

namespace engine::android {

// The assets as a folder tree under `root`.
std::unique_ptr<PackagedFiles> makeFolderAssets(std::string root);

// Names that stay under the root: relative, no "..", no empty or "." parts.
bool isAssetName(const std::string& name);

}  // namespace engine::android
