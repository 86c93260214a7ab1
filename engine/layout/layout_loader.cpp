#include "engine/layout/layout_loader.h"

#include "engine/base/log.h"
#include "engine/layout/json_values.h"
#include "engine/layout/layout_builder.h"
#include "engine/layout/layout_document.h"
#include "engine/layout/timeline_action.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// Reads the file through the search paths; logs and gives false when it cannot.
bool readLayout(const std::string& file, std::string& text) {
    if (!FileUtils::getInstance()->isFileExist(file)) {
        log("layout %s: the file does not exist", file.c_str());
        return false;
    }
    text = FileUtils::getInstance()->getStringFromFile(file);
    return true;
}

// Parses and checks; logs and gives false when the text is malformed.
bool parseLayout(std::string_view json, const std::string& file, rapidjson::Document& document) {
    std::string error;
    if (!layout_document::parse(json, document, error)) {
        log("layout %s: %s", file.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

Node* LayoutLoader::createNode(const std::string& file) {
    std::string text;
    return readLayout(file, text) ? createNodeFromText(text, file) : nullptr;
}

TimelineAction* LayoutLoader::createTimeline(const std::string& file) {
    std::string text;
    return readLayout(file, text) ? createTimelineFromText(text, file) : nullptr;
}

Node* LayoutLoader::createNodeFromText(std::string_view json, const std::string& file) {
    rapidjson::Document document;
    if (!parseLayout(json, file, document)) {
        return nullptr;
    }
    std::string error;
    Node* root = layout_builder::buildTree(document["root"], error);
    if (!root) {
        log("layout %s: %s", file.c_str(), error.c_str());
    }
    return root;
}

TimelineAction* LayoutLoader::createTimelineFromText(std::string_view json,
                                                     const std::string& file) {
    rapidjson::Document document;
    if (!parseLayout(json, file, document)) {
        return nullptr;
    }
    const rapidjson::Value* timeline = layout_json::member(document, "timeline");
    if (!timeline) {
        log("layout %s: the file has no timeline", file.c_str());
        return nullptr;
    }
    return layout_builder::buildTimeline(*timeline);
}

bool LayoutLoader::check(std::string_view json, std::string& error) {
    rapidjson::Document document;
    return layout_document::parse(json, document, error);
}

}  // namespace engine
