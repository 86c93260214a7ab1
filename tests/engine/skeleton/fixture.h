// The skeleton test fixture: files in fixtures/ and their XML as text.
#pragma once

#include <string>

#include "engine/resources/file_utils.h"

namespace skeleton_test {

// The folder of skeleton.xml, texture.xml and texture.png (64 x 32).
inline std::string fixturePath(const std::string& name) {
    return std::string(SKELETON_FIXTURES) + name;
}

inline std::string fixtureText(const std::string& name) {
    return engine::FileUtils::getInstance()->getStringFromFile(fixturePath(name));
}

}  // namespace skeleton_test
