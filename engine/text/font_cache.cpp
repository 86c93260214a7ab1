#include "engine/text/font_cache.h"

#include "engine/app/process_state.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"

namespace engine {

FontCache* FontCache::getInstance() {
    return ProcessState::getInstance()->fonts();
}

Font* FontCache::getFont(const std::string& fontFile, float size) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (fullPath.empty()) {
        log("FontCache: font file %s not found", fontFile.c_str());
        return nullptr;
    }
    const std::pair<std::string, long> key{fullPath, std::lround(size * 64)};
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second.get();
    }
    std::shared_ptr<const FontFileData> data = fileData(fullPath);
    if (!data) {
        log("FontCache: font file %s cannot be read", fontFile.c_str());
        return nullptr;
    }
    Font* font = Font::create(std::move(data), fullPath, size);
    if (font) {
        fonts_.emplace(key, font);
    }
    return font;
}

void FontCache::clear() {
    fonts_.clear();
    files_.clear();
}

std::shared_ptr<const FontFileData> FontCache::fileData(const std::string& fullPath) {
    if (auto found = files_.find(fullPath); found != files_.end()) {
        return found->second;
    }
    auto bytes = std::make_shared<FontFileData>(FileUtils::getInstance()->getDataFromFile(fullPath));
    if (bytes->empty()) {
        return nullptr;
    }
    files_.emplace(fullPath, bytes);
    return bytes;
}

}  // namespace engine
