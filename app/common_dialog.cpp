/*
 * Builds a two-button dialog from a layout, fills in its texts and plays a pop-in on its panel.
 * init finds the nodes and wires the buttons, showDialog then supplies texts and callbacks, and a
 * press goes through close, which runs the matching callback before the dialog removes itself.
 */
#include "app/common_dialog.h"

#include "app/screen_layout.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace zubrel {

namespace {

constexpr const char* kLayout = "cs/normal_dialog.csb";

// Holds `node` in `slot` unless it is already there.
template <typename T>
void replaceRetained(engine::RefPtr<T>& slot, T* node) {
    if (slot.get() != node) {
        slot = node;
    }
}

}  // namespace

CommonDialog* CommonDialog::showDialog(const std::string& title, const std::string& content,
                                       const std::string& firstButtonText,
                                       const std::string& secondButtonText, Callback onFirst,
                                       Callback onSecond) {
    // Checked before anything is built, because the dialog needs a scene to be added to.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("CommonDialog::showDialog: no running scene");
        return nullptr;
    }
    CommonDialog* dialog = create();
    if (!dialog) {
        return nullptr;
    }
    // Each node is tested because the layout may lack it; the dialog is still shown without that
    // text.
    if (dialog->title_) {
        dialog->title_->setString(title);
    }
    if (dialog->content_) {
        dialog->content_->setString(content);
    }
    if (dialog->btn1_) {
        dialog->btn1_->setTitleText(firstButtonText);
    }
    if (dialog->btn2_) {
        dialog->btn2_->setTitleText(secondButtonText);
    }
    // Setting these after init works because the button handlers read the members at the time of
    // the press.
    dialog->onFirst_ = std::move(onFirst);
    dialog->onSecond_ = std::move(onSecond);
    scene->addChild(dialog);
    if (engine::Node* panel = dialog->root_->getChildByName("panel")) {
        panel->runAction(popInAction());
    }
    return dialog;
}

CommonDialog* CommonDialog::create() {
    return engine::create<CommonDialog>();
}

CommonDialog::~CommonDialog() = default;

bool CommonDialog::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    root_ = addScreenLayout(this, kLayout);
    if (!root_) {
        return false;
    }
    // close fades the dialog node itself; cascading carries that opacity down to the layout
    // beneath it.
    setCascadeOpacityEnabled(true);
    setTitle(layoutNode<engine::ui::Text>(root_, "panel/title"));
    setContent(layoutNode<engine::ui::Text>(root_, "panel/content"));
    setBtn1(layoutNode<engine::ui::Button>(root_, "panel/btn_1"));
    setBtn2(layoutNode<engine::ui::Button>(root_, "panel/btn_2"));
    wireButton(btn1_.get(), [this] { close(onFirst_); });
    wireButton(btn2_.get(), [this] { close(onSecond_); });
    return true;
}

// Changes only which button is held. The press handler is attached in init, so a button set later
// does not get one here.
void CommonDialog::setBtn1(engine::ui::Button* button) {
    replaceRetained(btn1_, button);
}

void CommonDialog::setBtn2(engine::ui::Button* button) {
    replaceRetained(btn2_, button);
}

void CommonDialog::setTitle(engine::ui::Text* title) {
    replaceRetained(title_, title);
}

void CommonDialog::setContent(engine::ui::Text* content) {
    replaceRetained(content_, content);
}

void CommonDialog::close(const Callback& callback) {
    // The callback runs 0.4 s after the press, 0.2 s of fading plus 0.2 s of waiting, and removal
    // comes last, so the dialog is still in the scene while it runs. The action captures its own
    // copy of the callback.
    runAction(
        engine::Sequence::create({engine::FadeOut::create(0.2F), engine::DelayTime::create(0.2F),
                                  engine::CallFunc::create([callback] {
                                      // Calling an empty std::function would throw, and callers
                                      // may pass one for a button that only closes the dialog.
                                      if (callback) {
                                          callback();
                                      }
                                  }),
                                  engine::RemoveSelf::create()}));
}

}  // namespace zubrel
