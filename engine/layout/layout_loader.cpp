/*
 * Turns layout text into a node tree or a timeline action. The text is parsed and checked first,
 * and only a document that passed reaches layout_builder. The entry points that take just a file
 * name read it through FileUtils and also report a broken installation when it is missing or
 * damaged, while those given text only log. Nothing is kept between calls, so each one parses its
 * text anew.
 */
#include "engine/layout/layout_loader.h"

#include "engine/base/installation.h"
#include "engine/base/log.h"
#include "engine/layout/json_values.h"
#include "engine/layout/layout_builder.h"
#include "engine/layout/layout_document.h"
#include "engine/layout/timeline_action.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// Layout files ship with the program: one it cannot use is a broken installation.
void reportDamaged(const std::string& file) {
    installation::reportBroken("the layout " + file + " is damaged");
}

// Reads the file through the search paths; logs, reports and gives false when it cannot.
bool readLayout(const std::string& file, std::string& text) {
    if (!FileUtils::getInstance()->isFileExist(file)) {
        log("layout %s: the file does not exist", file.c_str());
        installation::reportBroken("the layout " + file + " is missing");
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

// The document's timeline as an action; null (logged) when it has none.
TimelineAction* timelineOf(const rapidjson::Document& document, const std::string& file) {
    const rapidjson::Value* timeline = layout_json::member(document, "timeline");
    if (!timeline) {
        log("layout %s: the file has no timeline", file.c_str());
        return nullptr;
    }
    return layout_builder::buildTimeline(*timeline);
}

}  // namespace

Node* LayoutLoader::createNode(const std::string& file) {
    std::string text;
    if (!readLayout(file, text)) {
        return nullptr;
    }
    // A bad document and a refusal by the builder both come back as null with the cause logged, so
    // one report covers both.
    Node* root = createNodeFromText(text, file);
    if (!root) {
        reportDamaged(file);
    }
    return root;
}

TimelineAction* LayoutLoader::createTimeline(const std::string& file) {
    std::string text;
    rapidjson::Document document;
    if (!readLayout(file, text)) {
        return nullptr;
    }
    if (!parseLayout(text, file, document)) {
        reportDamaged(file);
        return nullptr;
    }
    // A null from here is logged but not reported as damage, because the format makes the timeline
    // optional.
    return timelineOf(document, file);
}

Node* LayoutLoader::createNodeFromText(std::string_view json, const std::string& file) {
    rapidjson::Document document;
    if (!parseLayout(json, file, document)) {
        return nullptr;
    }
    std::string error;
    // Indexing a RapidJSON object needs the member to exist, so this must come after the check,
    // which refuses a document without "root".
    Node* root = layout_builder::buildTree(document["root"], error);
    if (!root) {
        log("layout %s: %s", file.c_str(), error.c_str());
    }
    return root;
}

TimelineAction* LayoutLoader::createTimelineFromText(std::string_view json,
                                                     const std::string& file) {
    rapidjson::Document document;
    // The document dies on return; the action can outlive it because TimelineTrack holds its own
    // strings and keys.
    return parseLayout(json, file, document) ? timelineOf(document, file) : nullptr;
}

bool LayoutLoader::check(std::string_view json, std::string& error) {
    rapidjson::Document document;
    return layout_document::parse(json, document, error);
}

}  // namespace engine
