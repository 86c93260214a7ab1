#include "engine/backends/android/asset_manager_files.h"

namespace engine::android {

namespace {

class AssetManagerFiles final : public AssetFiles {
  public:
    explicit AssetManagerFiles(AAssetManager* manager) : manager_(manager) {}

    std::optional<std::vector<unsigned char>> read(const std::string& name) const override {
        if (!manager_ || !isAssetName(name)) {
            return std::nullopt;
        }
        std::unique_ptr<AAsset, decltype(&AAsset_close)> asset(
            AAssetManager_open(manager_, name.c_str(), AASSET_MODE_BUFFER), &AAsset_close);
        if (!asset) {
            return std::nullopt;
        }
        const auto length = AAsset_getLength64(asset.get());
        const auto* data = static_cast<const unsigned char*>(AAsset_getBuffer(asset.get()));
        if (length < 0 || (length > 0 && !data)) {
            return std::nullopt;
        }
        return std::vector<unsigned char>(data, data + length);
    }

  private:
    AAssetManager* manager_;
};

}  // namespace

std::unique_ptr<AssetFiles> makeAssetManagerFiles(AAssetManager* manager) {
    return std::make_unique<AssetManagerFiles>(manager);
}

}  // namespace engine::android
