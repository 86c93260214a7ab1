// Every text of every shipped layout keeps to the type scale of docs/type-scale.md: its size
// lies in its role's range and it is never drawn in pure black.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/layout/layout_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "tests/support/screen_test.h"

namespace {

struct Range {
    float smallest;
    float largest;
    bool holds(float size) const { return size >= smallest && size <= largest; }
};

// A role's sizes: one or more bands (numbers come in a row, HUD, panel and hero size).
struct Role {
    const char* name;
    std::vector<Range> bands;
    bool holds(float size) const {
        for (const Range& band : bands) {
            if (band.holds(size)) {
                return true;
            }
        }
        return false;
    }
};

const Role kTitle{"title", {{40, 44}}};
const Role kHeading{"heading", {{34, 36}}};
const Role kBody{"body", {{26, 32}}};
const Role kSmall{"small", {{20, 24}}};
const Role kNumber{"number", {{20, 30}, {36, 40}, {44, 64}, {72, 100}}};
// A word with no role of its own by name: a heading, body or small text.
const Role kWord{"heading, body or small", {kSmall.bands[0], kBody.bands[0], kHeading.bands[0]}};
// Button titles: body, or heading on the large bar buttons.
const Role kButtonTitle{"button title", {kBody.bands[0], kHeading.bands[0]}};

Role fixed(const char* why, float size) {
    return {why, {{size, size}}};
}

// Texts whose role their name does not tell, and sizes a screen fixes for itself.
const std::map<std::string, Role>& exceptions() {
    static const std::map<std::string, Role> table{
        // The round's words over the glasses.
        {"cs/main.csb:txt_result", fixed("verdict callout", 64)},
        {"cs/main.csb:txt_promot", fixed("prompt callout", 36)},
        {"cs/main.csb:txt_hint", fixed("hint callout", 40)},
        // The score's name over the hero number heads the panel like a title.
        {"cs/result.csb:txt_score_title", kTitle},
        {"cs/result_ch.csb:txt_score_title", kTitle},
        // The friend-code dialog's title keeps to its area beside the close button in every
        // language only up to 36.
        {"cs/vs_user.csb:panel/title", fixed("friend code title", 36)},
        // The duel's outcome heads its panel.
        {"cs/result_pvp.csb:head_bg/txt_result", kTitle},
        // A challenge card's name heads its card.
        {"cs/challengeitem.csb:Text_title", kHeading},
        // The help pages' verdict words at the size the help screen fixes.
        {"cs/help.csb:pv/help_1/txt_2", fixed("help verdict", 45)},
        {"cs/help.csb:pv/help_1/txt_3", fixed("help verdict", 45)},
        {"cs/help.csb:pv/help_1/txt_3_0", fixed("help verdict", 45)},
        {"cs/help.csb:pv/help_0/txt_0", kTitle},
        // The unlock notice's message at the size that notice fixes.
        {"cs/Layer.csb:Text_1", fixed("unlock notice", 40)},
        // The storehouse's title and select button at the sizes that screen fixes.
        {"cs/storehouse.csb:panel/txt_title", fixed("storehouse title", 35)},
        {"cs/storehouse.csb:panel/btn_x", fixed("storehouse button title", 24)},
        // The drink shop's title and buy word at its own sizes; the price shares the buy line.
        {"cs/shop.csb:txt_title", fixed("drink shop title", 30)},
        {"cs/shop.csb:txt_buy", fixed("drink shop buy word", 25)},
        {"cs/shop.csb:txt_price", fixed("drink shop price", 25)},
    };
    return table;
}

bool isTitleName(const std::string& name) {
    return name == "title" || name == "txt_title" || name == "text_title" || name == "Text_title";
}

bool isNumberFont(const std::string& font) {
    return font.find("Oswald") != std::string::npos;
}

// The node's path under the layout's root, as the exceptions name it.
std::string pathOf(const engine::Node* node, const engine::Node* root) {
    std::string path = node->getName();
    for (const engine::Node* up = node->getParent(); up && up != root; up = up->getParent()) {
        if (!up->getName().empty()) {
            path = up->getName() + "/" + path;
        }
    }
    return path;
}

Role roleOf(const std::string& layout, const std::string& path, const engine::Node* node,
            const std::string& font) {
    if (auto found = exceptions().find(layout + ":" + path); found != exceptions().end()) {
        return found->second;
    }
    if (isNumberFont(font)) {
        return kNumber;
    }
    // A word laid on a button is that button's title, whatever its name.
    if (dynamic_cast<const engine::ui::Button*>(node->getParent())) {
        return kButtonTitle;
    }
    if (isTitleName(node->getName())) {
        return kTitle;
    }
    return kWord;
}

bool pureBlack(engine::Color4B colour) {
    return colour.a > 0 && colour.r == 0 && colour.g == 0 && colour.b == 0;
}

void check(std::vector<std::string>& faults, const std::string& where, const Role& role, float size,
           engine::Color4B colour) {
    if (!role.holds(size)) {
        faults.push_back(where + ": size " + std::to_string(size) + " is not a " + role.name +
                         " size");
    }
    if (pureBlack(colour)) {
        faults.push_back(where + ": pure black");
    }
}

void collectFaults(std::vector<std::string>& faults, const std::string& layout,
                   const engine::Node* root, const engine::Node* node) {
    const std::string path = pathOf(node, root);
    const std::string where = layout + ":" + path;
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(node)) {
        check(faults, where, roleOf(layout, path, node, text->getFontName()), text->getFontSize(),
              text->getTextColor());
    } else if (const auto* field = dynamic_cast<const engine::ui::TextField*>(node)) {
        check(faults, where, roleOf(layout, path, node, field->getFontName()), field->getFontSize(),
              field->getTextColor());
    } else if (const auto* button = dynamic_cast<const engine::ui::Button*>(node);
               button && button->getTitleRenderer()) {
        const engine::Color3B title = button->getTitleColor();
        const auto found = exceptions().find(where);
        check(faults, where + " (title)",
              found != exceptions().end() ? found->second : kButtonTitle,
              button->getTitleFontSize(), {title.r, title.g, title.b, 255});
    }
    for (const engine::Node* child : node->getChildren()) {
        collectFaults(faults, layout, root, child);
    }
}

std::vector<std::string> scaleFaults(const std::string& layout, const engine::Node* root) {
    std::vector<std::string> faults;
    collectFaults(faults, layout, root, root);
    return faults;
}

// Every layout the game ships, by its name under the resource root.
std::vector<std::string> shippedLayouts() {
    const std::filesystem::path root(ZUBREL_RESOURCE_ROOT);
    std::vector<std::string> layouts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "cs")) {
        const std::string layout = entry.path().lexically_relative(root).generic_string();
        if (entry.path().extension() == ".csb") {
            layouts.push_back(layout);
        }
    }
    return layouts;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\n";
    }
    return out;
}

using TypeScale = testing_support::ScreenTest;

TEST_F(TypeScale, EveryTextOfEveryShippedLayoutKeepsToItsRole) {
    const std::vector<std::string> layouts = shippedLayouts();
    ASSERT_GT(layouts.size(), 30U);
    std::vector<std::string> faults;
    for (const std::string& layout : layouts) {
        const engine::RefPtr<engine::Node> root(engine::LayoutLoader::createNode(layout));
        ASSERT_NE(root.get(), nullptr) << layout;
        for (const std::string& fault : scaleFaults(layout, root.get())) {
            faults.push_back(fault);
        }
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(TypeScale, ALayoutOffTheScaleIsCaught) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"type": "text", "name": "title", "fontSize": 60, "textColor": [90, 58, 34, 255]})",
         "cs/probe.csb:title: size 60.000000 is not a title size"},
        {R"({"type": "text", "name": "label", "fontSize": 38, "textColor": [90, 58, 34, 255]})",
         "cs/probe.csb:label: size 38.000000 is not a heading, body or small size"},
        {R"({"type": "text", "name": "label", "fontSize": 28, "textColor": [0, 0, 0, 255]})",
         "cs/probe.csb:label: pure black"},
        {R"({"type": "text", "name": "score", "font": "font/Oswald.ttf", "fontSize": 33,
             "textColor": [90, 58, 34, 255]})",
         "cs/probe.csb:score: size 33.000000 is not a number size"},
        {R"({"type": "button", "name": "btn_ok", "title": "OK", "titleSize": 44,
             "titleColor": [255, 255, 255]})",
         "cs/probe.csb:btn_ok (title): size 44.000000 is not a button title size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string json = std::string(R"({"version": 1, "root": {"type": "node",
            "name": "Layer", "children": [)") +
                                 c.text + "]}}";
        const engine::RefPtr<engine::Node> root(
            engine::LayoutLoader::createNodeFromText(json, "cs/probe.csb"));
        ASSERT_NE(root.get(), nullptr);
        EXPECT_EQ(scaleFaults("cs/probe.csb", root.get()), std::vector<std::string>{c.fault});
    }
    // On the scale, nothing is reported.
    const engine::RefPtr<engine::Node> fine(engine::LayoutLoader::createNodeFromText(
        R"({"version": 1, "root": {"type": "node", "name": "Layer", "children": [
            {"type": "text", "name": "title", "fontSize": 42, "textColor": [90, 58, 34, 255]},
            {"type": "text", "name": "label", "fontSize": 28, "textColor": [90, 58, 34, 255]}]}})",
        "cs/probe.csb"));
    ASSERT_NE(fine.get(), nullptr);
    EXPECT_TRUE(scaleFaults("cs/probe.csb", fine.get()).empty());
}

}  // namespace
