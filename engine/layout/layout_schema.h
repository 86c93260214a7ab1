// The rules of the layout format, checked on a parsed document before anything is built.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace engine::layout_schema {

// The node types of the format.
enum class NodeType {
    Node,
    Sprite,
    ImageView,
    Button,
    Text,
    TextField,
    Slider,
    Panel,
    PageView,
    Table,
    Particle,
    Skeleton,
};

// The type named by the "type" text, if it is one.
bool parseNodeType(std::string_view text, NodeType& type);
// Whether nodes of the type are widgets (and take the widget properties).
bool isWidgetType(NodeType type);

// Checks the whole document: every node, property and timeline track. On failure `error`
// names the node path and what is wrong ("panel/btn_ok: \"size\" must be [width, height]").
bool checkDocument(const rapidjson::Value& document, std::string& error);

// The path of a child below `parent` in errors: its name, or #index when it has none.
std::string childPath(const std::string& parent, const rapidjson::Value& child, std::size_t index);

// The node object at a '/'-separated path of names below the root object ("" is the root);
// pages of a page view count as its children. Null when no node has that path.
const rapidjson::Value* findByPath(const rapidjson::Value& root, std::string_view path);

}  // namespace engine::layout_schema
