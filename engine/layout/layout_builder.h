// Turns a checked layout document into nodes and a timeline.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace engine {
class Node;
class TimelineAction;
}  // namespace engine

namespace engine::layout_builder {

// The tree of a checked root node, autoreleased; null with `error` ("path: problem") when a
// node cannot be built (a picture that does not exist, say).
Node* buildTree(const rapidjson::Value& root, std::string& error);
// The action of a checked timeline object, autoreleased.
TimelineAction* buildTimeline(const rapidjson::Value& timeline);

}  // namespace engine::layout_builder
