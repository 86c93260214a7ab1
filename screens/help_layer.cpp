/*
 * Shows two help pages that advance by counting taps. init resets the count, and initUI loads the
 * layout, fills the texts and ends in prepareTouch, which installs the touch listener. The first
 * finished touch scrolls to page 1 and the second closes the help, while page events move the dot.
 * installOnRounds registers a builder with MainLayer, so a round can open the same help.
 */
#include "screens/help_layer.h"

#include "app/back_key.h"
#include "app/screen_layout.h"
#include "app/swallow_touches.h"
#include "content/game_state/game_state.h"
#include "engine/ui/page_view.h"
#include "engine/ui/text.h"
#include "rounds/main_layer.h"
#include "screens/localized_text.h"

namespace zubrel {

namespace {

struct PageText {
    const char* path;
    const char* key;
    float size;  // 0 keeps the layout's size
};

// The paths start below the page view, not the layout root, because initUI looks them up from
// pages_.
constexpr PageText kPageTexts[] = {
    {"help_0/txt_0", "help_title", 0},      {"help_0/txt_1", "help_hold", 0},
    {"help_0/txt_2", "help_release", 0},    {"help_1/txt_0", "help_above", 0},
    {"help_1/txt_1", "help_full", 0},       {"help_1/txt_2", "help_good", 45},
    {"help_1/txt_3", "help_great", 45},     {"help_1/txt_1_0", "help_surface", 30},
    {"help_1/txt_3_0", "help_perfect", 45},
};

}  // namespace

// Over the round's HUD (3), under its announcements.
constexpr int kRoundHelpZOrder = 4;

HelpLayer::~HelpLayer() = default;

void HelpLayer::installOnRounds() {
    MainLayer::setHelpBuilder([](MainLayer& round) -> engine::Node* {
        HelpLayer* help = create();
        if (help) {
            round.addChild(help, kRoundHelpZOrder);
        }
        return help;
    });
}

bool HelpLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    taps_ = 0;
    initUI();
    return root_ != nullptr;
}

void HelpLayer::initUI() {
    margin_ = layoutMargin();
    root_ = addScreenLayout(this, "cs/help.csb");
    if (!root_) {
        return;
    }
    dot_ = layoutNode<engine::Node>(root_, "dots/dot_white");
    if (dot_) {
        // Kept once, so that each move is measured from page 0 and offsets do not add up.
        dotBaseX_ = dot_->getPositionX();
    }
    pages_ = layoutNode<engine::ui::PageView>(root_, "pv");
    if (pages_) {
        pages_->addEventListener([this](engine::Ref* sender, engine::ui::PageView::EventType type) {
            pageViewCallback(sender, static_cast<int>(type));
        });
        // The page view takes no touches itself; onTouchEnded turns the page through scrollToPage.
        pages_->setEnabled(false);
        pages_->setClippingEnabled(true);
        for (const PageText& text : kPageTexts) {
            setLocalizedText(layoutNode<engine::ui::Text>(pages_, text.path), text.key, text.size);
        }
    }
    prepareTouch();
}

void HelpLayer::prepareTouch() {
    // Without a page view the layer itself is the target, so taps can still close the help.
    engine::Node* target = pages_ ? static_cast<engine::Node*>(pages_) : this;
    touchListener_ = swallowTouches(this, target);
}

void HelpLayer::pageViewCallback(engine::Ref* /*sender*/, int /*event*/) {
    if (dot_ && pages_) {
        // Page 0 leaves the dot at its base and page 1 puts it 60 units to the right.
        dot_->setPositionX(dotBaseX_ + 60.0F * static_cast<float>(pages_->getCurrentPageIndex()));
    }
}

bool HelpLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;
}

void HelpLayer::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void HelpLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Taps after the second match neither case below, so tapping on does not request the removal
    // again.
    ++taps_;
    if (taps_ == 1) {
        if (pages_) {
            pages_->scrollToPage(1);
        }
    } else if (taps_ == 2) {
        removeAndUncoverNow();
    }
}

void HelpLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // A cancelled touch counts as a tap too.
    onTouchEnded(touch, event);
}

void HelpLayer::onAndroidBack() {
    BaseLayer::onAndroidBack();
    removeAndUncoverLater();
}

}  // namespace zubrel
