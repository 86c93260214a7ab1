/*
 * Checks a parsed layout against two tables, one of type names and one giving each property its
 * value shape and the node types that take it. checkDocument tests the top-level keys, then
 * Checker walks the node tree depth first, node and nodeList calling each other, and checks the
 * timeline last because its tracks name nodes in that tree. The first problem ends the walk,
 * leaving its path and message in the caller's error string. Shapes are tested before values are
 * read, since RapidJSON getters require the right type. The path helpers serve both the error
 * texts and the lookup of track targets.
 */
#include "engine/layout/layout_schema.h"

#include <array>
#include <cstdint>
#include <functional>

#include "engine/layout/json_values.h"

namespace engine::layout_schema {

namespace {

using rapidjson::Value;
using namespace engine::layout_json;

struct TypeName {
    std::string_view name;
    NodeType type;
};

// Checker::node spells these names out again in its error text, so a new type has to be added in
// both places.
constexpr std::array kTypeNames = {
    TypeName{"node", NodeType::Node},
    TypeName{"sprite", NodeType::Sprite},
    TypeName{"image_view", NodeType::ImageView},
    TypeName{"button", NodeType::Button},
    TypeName{"text", NodeType::Text},
    TypeName{"text_field", NodeType::TextField},
    TypeName{"slider", NodeType::Slider},
    TypeName{"panel", NodeType::Panel},
    TypeName{"page_view", NodeType::PageView},
    TypeName{"table", NodeType::Table},
    TypeName{"particle", NodeType::Particle},
    TypeName{"skeleton", NodeType::Skeleton},
};

// The value shapes a property may take.
enum class Kind {
    Text,
    Flag,
    Integer,
    Number,
    Byte,
    Pair,
    Scale,
    Color3,
    Color4,
    Rect,
    LayoutData,
    Children,
    Pages,
    Alignment,
    Source,
    Preset,
};

// Which node types a property belongs to, as a bit set over NodeType.
using TypeSet = uint32_t;

// The enum value is the bit's position: Button is 3, so its set is 8. Twelve types fit in the 32
// bits; a shift by 32 or more would be undefined.
constexpr TypeSet bit(NodeType type) {
    return TypeSet{1} << static_cast<unsigned>(type);
}
// Bits with no type behind them are set too, so a type added to the enum takes the common
// properties without a change here.
constexpr TypeSet kAllTypes = ~TypeSet{0};
// Also the answer of isWidgetType. Table is not in the set, so a table node may not carry
// "touchEnabled" or the other properties limited to widgets.
constexpr TypeSet kWidgets = bit(NodeType::ImageView) | bit(NodeType::Button) |
                             bit(NodeType::Text) | bit(NodeType::TextField) |
                             bit(NodeType::Slider) | bit(NodeType::Panel) | bit(NodeType::PageView);
constexpr TypeSet kImages = bit(NodeType::Sprite) | bit(NodeType::ImageView);
constexpr TypeSet kTexts = bit(NodeType::Text) | bit(NodeType::TextField);
constexpr TypeSet kSkinned = bit(NodeType::Button) | bit(NodeType::Slider);
constexpr TypeSet kScale9 = bit(NodeType::ImageView) | bit(NodeType::Button);
constexpr TypeSet kClipping = bit(NodeType::Panel) | bit(NodeType::PageView);

// One row of the property table: `kind` selects the shape test and the error wording, `types` the
// nodes that may carry the property.
struct Property {
    std::string_view name;
    Kind kind;
    TypeSet types;
};

// A name must have a single row, because findProperty stops at the first match; types that share a
// property therefore share its shape too. "type" needs a row of its own since the loop in
// Checker::node visits that member like the rest.
constexpr std::array kProperties = {
    Property{"type", Kind::Text, kAllTypes},
    Property{"name", Kind::Text, kAllTypes},
    Property{"position", Kind::Pair, kAllTypes},
    Property{"size", Kind::Pair, kAllTypes},
    Property{"anchor", Kind::Pair, kAllTypes},
    Property{"scale", Kind::Scale, kAllTypes},
    Property{"rotation", Kind::Number, kAllTypes},
    Property{"visible", Kind::Flag, kAllTypes},
    Property{"opacity", Kind::Byte, kAllTypes},
    Property{"color", Kind::Color3, kAllTypes},
    Property{"z", Kind::Integer, kAllTypes},
    Property{"tag", Kind::Integer, kAllTypes},
    Property{"cascadeOpacity", Kind::Flag, kAllTypes},
    Property{"cascadeColor", Kind::Flag, kAllTypes},
    Property{"layout", Kind::LayoutData, kAllTypes},
    Property{"children", Kind::Children, kAllTypes},
    Property{"touchEnabled", Kind::Flag, kWidgets},
    Property{"enabled", Kind::Flag, kWidgets},
    Property{"bright", Kind::Flag, kWidgets},
    Property{"swallowTouches", Kind::Flag, kWidgets},
    Property{"image", Kind::Text, kImages},
    Property{"frame", Kind::Text, kImages},
    Property{"scale9", Kind::Flag, kScale9},
    Property{"capInsets", Kind::Rect, kScale9},
    Property{"source", Kind::Source, kSkinned},
    Property{"normal", Kind::Text, bit(NodeType::Button)},
    Property{"pressed", Kind::Text, bit(NodeType::Button)},
    Property{"disabled", Kind::Text, bit(NodeType::Button)},
    Property{"title", Kind::Text, bit(NodeType::Button)},
    Property{"titleFont", Kind::Text, bit(NodeType::Button)},
    Property{"titleSize", Kind::Number, bit(NodeType::Button)},
    Property{"titleColor", Kind::Color3, bit(NodeType::Button)},
    Property{"pressedZoom", Kind::Flag, bit(NodeType::Button)},
    Property{"zoomScale", Kind::Number, bit(NodeType::Button)},
    Property{"text", Kind::Text, kTexts},
    Property{"font", Kind::Text, kTexts},
    Property{"fontSize", Kind::Number, kTexts},
    Property{"textColor", Kind::Color4, kTexts},
    Property{"outlineColor", Kind::Color4, bit(NodeType::Text)},
    Property{"outlineSize", Kind::Number, bit(NodeType::Text)},
    Property{"shadowColor", Kind::Color4, bit(NodeType::Text)},
    Property{"shadowOffset", Kind::Pair, bit(NodeType::Text)},
    Property{"align", Kind::Alignment, bit(NodeType::Text)},
    Property{"area", Kind::Pair, bit(NodeType::Text)},
    Property{"placeholder", Kind::Text, bit(NodeType::TextField)},
    Property{"placeholderColor", Kind::Color4, bit(NodeType::TextField)},
    Property{"maxLength", Kind::Integer, bit(NodeType::TextField)},
    Property{"bar", Kind::Text, bit(NodeType::Slider)},
    Property{"progress", Kind::Text, bit(NodeType::Slider)},
    Property{"ball", Kind::Text, bit(NodeType::Slider)},
    Property{"percent", Kind::Integer, bit(NodeType::Slider)},
    Property{"clipping", Kind::Flag, kClipping},
    Property{"pages", Kind::Pages, bit(NodeType::PageView)},
    Property{"scrollThreshold", Kind::Number, bit(NodeType::PageView)},
    Property{"preset", Kind::Preset, bit(NodeType::Particle)},
    Property{"texture", Kind::Text, bit(NodeType::Particle)},
    Property{"skeleton", Kind::Text, bit(NodeType::Skeleton)},
    Property{"atlas", Kind::Text, bit(NodeType::Skeleton)},
    Property{"armature", Kind::Text, bit(NodeType::Skeleton)},
};

// Each of these is optional: checkLayoutData refuses other keys but accepts an empty object.
constexpr std::array kLayoutDataKeys = {"percentX",      "percentY",    "percentWidth",
                                        "percentHeight", "marginLeft",  "marginRight",
                                        "marginTop",     "marginBottom"};

// The result points into the constant table, so it stays valid; null means that no node type has
// such a property.
const Property* findProperty(std::string_view name) {
    for (const Property& property : kProperties) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

bool isOneOf(const Value& value, std::initializer_list<std::string_view> choices) {
    if (!value.IsString()) {
        return false;
    }
    // Taking the stored length compares the whole string, so "left" followed by a null character
    // and more text does not pass as "left".
    const std::string_view text(value.GetString(), value.GetStringLength());
    for (std::string_view choice : choices) {
        if (text == choice) {
            return true;
        }
    }
    return false;
}

// What a property of the kind must look like, for the error text.
const char* describe(Kind kind) {
    // A new Kind needs a case here and in hasShape; without them its message would end in nothing
    // and its values would all be refused.
    switch (kind) {
        case Kind::Text:
            return "a string";
        case Kind::Flag:
            return "true or false";
        case Kind::Integer:
            return "an integer";
        case Kind::Number:
            return "a number";
        case Kind::Byte:
            return "an integer from 0 to 255";
        case Kind::Pair:
            return "[x, y] (numbers)";
        case Kind::Scale:
            return "a number or [x, y]";
        case Kind::Color3:
            return "[r, g, b] (0 to 255)";
        case Kind::Color4:
            return "[r, g, b, a] (0 to 255)";
        case Kind::Rect:
            return "[x, y, width, height]";
        case Kind::LayoutData:
            return "an object of percent and margin numbers";
        case Kind::Children:
            return "an array of nodes";
        case Kind::Pages:
            return "an array of panel nodes";
        case Kind::Alignment:
            return "\"left\", \"center\" or \"right\"";
        case Kind::Source:
            return "\"file\" or \"frame\"";
        case Kind::Preset:
            return "a registered preset name";
    }
    return "";
}

bool checkLayoutData(const Value& value) {
    if (!value.IsObject()) {
        return false;
    }
    for (const auto& entry : value.GetObject()) {
        const std::string_view key(entry.name.GetString(), entry.name.GetStringLength());
        bool known = false;
        for (std::string_view allowed : kLayoutDataKeys) {
            known = known || key == allowed;
        }
        // One unknown key or one value that is not a number spoils the whole object; the caller's
        // message then names "layout", not the key.
        if (!known || !readNumber(entry.value)) {
            return false;
        }
    }
    return true;
}

// Shape checks of everything but nested nodes.
bool hasShape(const Value& value, Kind kind) {
    switch (kind) {
        case Kind::Text:
            return value.IsString();
        case Kind::Flag:
            return value.IsBool();
        case Kind::Integer:
            // IsInt goes first because GetInt needs an integer. Both limits are excluded: 999999
            // passes, 1000000 does not.
            return value.IsInt() && value.GetInt() > -1000000 && value.GetInt() < 1000000;
        case Kind::Number:
            return readNumber(value).has_value();
        case Kind::Byte:
            return readByte(value).has_value();
        case Kind::Pair:
            return readPair(value).has_value();
        case Kind::Scale:
            return readScale(value).has_value();
        case Kind::Color3:
            return readColor3(value).has_value();
        case Kind::Color4:
            return readColor4(value).has_value();
        case Kind::Rect:
            return readRect(value).has_value();
        case Kind::LayoutData:
            return checkLayoutData(value);
        case Kind::Children:
        case Kind::Pages:
            // Only the array itself is tested here. Its elements need a path and a depth for their
            // errors, so Checker::nodeList checks them.
            return value.IsArray();
        case Kind::Alignment:
            return isOneOf(value, {"left", "center", "right"});
        case Kind::Source:
            return isOneOf(value, {"file", "frame"});
        case Kind::Preset:
            // Games register their own presets, so any name may be one; the builder refuses
            // a name nothing registered.
            return value.IsString() && value.GetStringLength() > 0;
    }
    return false;
}

// Nodes nest at most this deep, so that a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// Walks the document with one error string shared by all its methods. Each returns false as soon
// as something is wrong and its callers pass that straight up, so the first message is not
// overwritten. The string belongs to the caller and must outlive the checker.
class Checker {
  public:
    explicit Checker(std::string& error) : error_(error) {}

    bool node(const Value& node, const std::string& path, int depth, bool inPanel);
    bool timeline(const Value& timeline, const Value& root);

  private:
    // Gives false in every case, so that a check can record its message and leave in one
    // statement. The root's path is empty and is shown as "(root)".
    bool fail(const std::string& path, const std::string& problem) {
        error_ = (path.empty() ? "(root)" : path) + ": " + problem;
        return false;
    }
    // `inPanel` tells whether the list's owner lets its children carry "layout"; `pages` demands
    // that each element be a panel.
    bool nodeList(const Value& list, const std::string& path, int depth, bool inPanel, bool pages);
    bool track(const Value& track, const std::string& path, const Value& root);

    std::string& error_;
};

// Checks one node and everything below it. The type is settled first because it decides which
// properties are allowed, then each member's shape, then the rules that join several members, and
// last the nested nodes.
bool Checker::node(const Value& node, const std::string& path, int depth, bool inPanel) {
    // The root has depth 0, so 64 levels below it are accepted and a node at depth 65 is refused
    // before its own children are visited.
    if (depth > kMaxDepth) {
        return fail(path, "nodes nest deeper than 64 levels");
    }
    if (!node.IsObject()) {
        return fail(path, "a node must be an object");
    }
    const Value* typeValue = member(node, "type");
    NodeType type{};
    if (!typeValue || !typeValue->IsString() ||
        !parseNodeType({typeValue->GetString(), typeValue->GetStringLength()}, type)) {
        return fail(path,
                    "\"type\" must be one of node, sprite, image_view, button, text, "
                    "text_field, slider, panel, page_view, table, particle, skeleton");
    }
    // Members are tested in file order, and a repeated name is tested each time it occurs, so the
    // lookups further down meet a value of the right shape whichever copy they find.
    for (const auto& entry : node.GetObject()) {
        const std::string name(entry.name.GetString(), entry.name.GetStringLength());
        const Property* property = findProperty(name);
        // For example, "percent" belongs to Slider, bit 64, and a button is bit 8; 64 & 8 is 0, so
        // a button with "percent" is refused.
        if (!property || !(property->types & bit(type))) {
            return fail(path, "\"" + name + "\" is not a property of " +
                                  std::string(typeValue->GetString()));
        }
        if (!hasShape(entry.value, property->kind)) {
            return fail(path, "\"" + name + "\" must be " + describe(property->kind));
        }
    }
    // The table allows "layout" on each type, since the condition concerns the parent. The root is
    // checked with `inPanel` false and so can never have it.
    if (member(node, "layout") && !inPanel) {
        return fail(path, "\"layout\" needs a panel or page view as parent");
    }
    if (member(node, "image") && member(node, "frame")) {
        return fail(path, "give \"image\" or \"frame\", not both");
    }
    // The table only says what a node may have; what it must have is tested here and for skeletons
    // below.
    if (type == NodeType::Particle && !member(node, "preset")) {
        return fail(path, "a particle needs \"preset\"");
    }
    if (type == NodeType::Skeleton &&
        (!member(node, "skeleton") || !member(node, "atlas") || !member(node, "armature"))) {
        return fail(path, "a skeleton needs \"skeleton\", \"atlas\" and \"armature\"");
    }
    // The loop above has proved the value an integer, so GetInt may be called. That shape admits
    // negative numbers, which are refused here; zero passes.
    if (const Value* maxLength = member(node, "maxLength"); maxLength && maxLength->GetInt() < 0) {
        return fail(path, "\"maxLength\" must not be negative");
    }
    // Describes this node as a parent, unlike `inPanel`, which describes the parent it has. It
    // goes down with both of its lists.
    const bool panel = type == NodeType::Panel || type == NodeType::PageView;
    if (const Value* children = member(node, "children")) {
        // The path and depth given are this node's own; nodeList adds the child's name and the
        // extra level.
        if (!nodeList(*children, path, depth, panel, false)) {
            return false;
        }
    }
    if (const Value* pages = member(node, "pages")) {
        return nodeList(*pages, path, depth, panel, true);
    }
    return true;
}

// Requires `list` to be an array, which hasShape has established for both callers. An empty list
// passes.
bool Checker::nodeList(const Value& list, const std::string& path, int depth, bool inPanel,
                       bool pages) {
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        // The element is not yet known to be an object here, so childPath and member have to cope
        // with a value of another type.
        const std::string childAt = childPath(path, list[i], i);
        const Value* type = member(list[i], "type");
        // Tested before the page's own content, so a sprite among the pages, or an element with no
        // "type", is reported as a wrong page rather than for what is inside it.
        if (pages && !(type && isOneOf(*type, {"panel"}))) {
            return fail(childAt, "a page must be a panel");
        }
        if (!node(list[i], childAt, depth + 1, inPanel)) {
            return false;
        }
    }
    return true;
}

// Expects a root that has already passed node, because the tracks are matched against its names.
bool Checker::timeline(const Value& timeline, const Value& root) {
    const std::string path = "timeline";
    if (!timeline.IsObject()) {
        return fail(path, "must be an object with \"fps\" and \"tracks\"");
    }
    for (const auto& entry : timeline.GetObject()) {
        const std::string_view name(entry.name.GetString(), entry.name.GetStringLength());
        if (name != "fps" && name != "tracks") {
            return fail(path, "\"" + std::string(name) + "\" is not a timeline property");
        }
    }
    const Value* fps = member(timeline, "fps");
    // readNumber goes before GetDouble, which needs a number. Zero is excluded and 1000 allowed;
    // TimelineAction::init likewise refuses a rate that is not above zero.
    if (!fps || !readNumber(*fps) || fps->GetDouble() <= 0 || fps->GetDouble() > 1000) {
        return fail(path, "\"fps\" must be a number of frames per second (0 to 1000)");
    }
    const Value* tracks = member(timeline, "tracks");
    if (!tracks || !tracks->IsArray()) {
        return fail(path, "\"tracks\" must be an array");
    }
    for (rapidjson::SizeType i = 0; i < tracks->Size(); ++i) {
        // The index goes into the path, so the third track is reported as "timeline/tracks[2]".
        if (!track((*tracks)[i], path + "/tracks[" + std::to_string(i) + "]", root)) {
            return false;
        }
    }
    return true;
}

bool Checker::track(const Value& track, const std::string& path, const Value& root) {
    const Value* nodePath = member(track, "node");
    const Value* property = member(track, "property");
    const Value* keys = member(track, "keys");
    // IsObject has to come before MemberCount, which needs an object. With the three names found
    // and a count of 3 there is no room for an unknown member. The list of keys may not be empty
    // because playback reads the first and last key without asking.
    if (!track.IsObject() || track.MemberCount() != 3 || !nodePath || !nodePath->IsString() ||
        !property || !keys || !keys->IsArray() || keys->Empty()) {
        return fail(path, "a track is {\"node\", \"property\", \"keys\"} with at least one key");
    }
    const std::string_view target(nodePath->GetString(), nodePath->GetStringLength());
    // An empty path finds the root itself, so a track may animate it.
    if (!findByPath(root, target)) {
        return fail(path, "no node at \"" + std::string(target) + "\"");
    }
    // The animated property decides the shape of the key values. These kinds match the rows of the
    // same names in kProperties, so a key takes what the node's own property would.
    Kind kind{};
    if (isOneOf(*property, {"position"})) {
        kind = Kind::Pair;
    } else if (isOneOf(*property, {"scale"})) {
        kind = Kind::Scale;
    } else if (isOneOf(*property, {"rotation"})) {
        kind = Kind::Number;
    } else if (isOneOf(*property, {"opacity"})) {
        kind = Kind::Byte;
    } else if (isOneOf(*property, {"visible"})) {
        kind = Kind::Flag;
    } else {
        return fail(path, "\"property\" must be position, scale, rotation, opacity or visible");
    }
    // Starting at -1 makes 0 the lowest frame accepted.
    int previous = -1;
    for (const Value& key : keys->GetArray()) {
        const Value* frame = member(key, "frame");
        const Value* value = member(key, "value");
        if (!key.IsObject() || key.MemberCount() != 2 || !frame || !value) {
            return fail(path, "a key is {\"frame\", \"value\"}");
        }
        // Frames must strictly increase: 0, 10, 10 fails at the third key because 10 <= 10. Equal
        // frames would make playback divide by a zero distance. Up to the limit of 1000000, itself
        // allowed, a frame also converts to float exactly.
        if (!frame->IsInt() || frame->GetInt() <= previous || frame->GetInt() > 1000000) {
            return fail(path, "key frames must be integers from 0 up, in increasing order");
        }
        if (!hasShape(*value, kind)) {
            return fail(path, "key values must be " + std::string(describe(kind)));
        }
        previous = frame->GetInt();
    }
    return true;
}

}  // namespace

// Matches the exact spelling, case included, and writes `type` only on success; on failure the
// caller's value is left as it was.
bool parseNodeType(std::string_view text, NodeType& type) {
    for (const TypeName& entry : kTypeNames) {
        if (entry.name == text) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

bool isWidgetType(NodeType type) {
    return (kWidgets & bit(type)) != 0;
}

// Below "panel", a child named "ok" gives "panel/ok" and an unnamed one at index 2 gives
// "panel/#2"; below the root there is no leading slash. A name that is empty or not a string also
// falls back to the index, as this runs before the child has been checked.
std::string childPath(const std::string& parent, const Value& child, std::size_t index) {
    const Value* name = member(child, "name");
    std::string own = name && name->IsString() && name->GetStringLength() > 0
                          ? std::string(name->GetString(), name->GetStringLength())
                          : "#" + std::to_string(index);
    return parent.empty() ? own : parent + "/" + own;
}

// Goes down one name per turn: "panel/ok" looks for "panel" below the root, then for "ok" below
// that. It does not go back, so if the first "panel" has no "ok", a second one is not tried. Names
// are compared, not positions, so the "#2" that childPath makes up does not lead to an unnamed
// node.
const Value* findByPath(const Value& root, std::string_view path) {
    const Value* node = &root;
    while (node && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        // The last step has no slash; without this test npos + 1 would wrap to 0 and the same name
        // would be searched for again one level down.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Value* found = nullptr;
        for (const char* list : {"children", "pages"}) {
            const Value* children = member(*node, list);
            if (!children || !children->IsArray()) {
                continue;
            }
            for (const Value& child : children->GetArray()) {
                const Value* name = member(child, "name");
                // The loops run on after a match, and `found` keeps the first one. Among siblings
                // of equal name the earliest wins, and "children" comes before "pages".
                if (!found && name && name->IsString() &&
                    std::string_view(name->GetString(), name->GetStringLength()) == step) {
                    found = &child;
                }
            }
        }
        // A step without a match makes this null, which ends the loop and becomes the result.
        node = found;
    }
    return node;
}

bool checkDocument(const Value& document, std::string& error) {
    Checker checker(error);
    if (!document.IsObject()) {
        error = "(file): the document must be an object with \"version\" and \"root\"";
        return false;
    }
    // Unknown top-level keys are refused, so a misspelt "timeline" is an error instead of a layout
    // that silently has none.
    for (const auto& entry : document.GetObject()) {
        const std::string_view name(entry.name.GetString(), entry.name.GetStringLength());
        if (name != "version" && name != "root" && name != "timeline") {
            error = "(file): \"" + std::string(name) + "\" is not a document property";
            return false;
        }
    }
    const Value* version = member(document, "version");
    // The number must be written as an integer: RapidJSON reads 1.0 as a double, and IsInt then
    // refuses it.
    if (!version || !version->IsInt() || version->GetInt() != 1) {
        error = "(file): \"version\" must be 1";
        return false;
    }
    const Value* root = member(document, "root");
    if (!root) {
        error = "(file): \"root\" is missing";
        return false;
    }
    // This has to pass before the timeline is looked at, because the tracks are searched for in
    // this tree.
    if (!checker.node(*root, "", 0, false)) {
        return false;
    }
    const Value* timeline = member(document, "timeline");
    return !timeline || checker.timeline(*timeline, *root);
}

}  // namespace engine::layout_schema
