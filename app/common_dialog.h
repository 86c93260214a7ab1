// The two-button message dialog that online features show their errors with.
#pragma once

#include <functional>
#include <string>

#include "app/base_touch_layer.h"
#include "engine/base/ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace zubrel {

// A modal dialog with a title, a message and two buttons. A press fades the dialog out, then
// runs that button's callable and removes the dialog. The back key does not close it.
class CommonDialog : public BaseTouchLayer {
  public:
    // What a button press runs once the dialog has faded out; may be empty.
    using Callback = std::function<void()>;

    // A dialog built from "cs/normal_dialog.csb"; null when the layout cannot be built.
    static CommonDialog* create();
    // Builds a dialog with the texts and callables and adds it to the running scene; returns
    // it, or null when it cannot be built or no scene runs.
    static CommonDialog* showDialog(const std::string& title, const std::string& content,
                                    const std::string& firstButtonText,
                                    const std::string& secondButtonText, Callback onFirst,
                                    Callback onSecond);
    ~CommonDialog() override;
    bool init() override;

    // The dialog's nodes. A setter given the node it already holds does nothing.
    virtual engine::ui::Button* getBtn1() const { return btn1_.get(); }
    virtual void setBtn1(engine::ui::Button* button);
    virtual engine::ui::Button* getBtn2() const { return btn2_.get(); }
    virtual void setBtn2(engine::ui::Button* button);
    virtual engine::ui::Text* getTitle() const { return title_.get(); }
    virtual void setTitle(engine::ui::Text* title);
    virtual engine::ui::Text* getContent() const { return content_.get(); }
    virtual void setContent(engine::ui::Text* content);

    // The tree of "cs/normal_dialog.csb".
    engine::Node* getRoot() const { return root_; }

  private:
    // Fades out, waits, runs the callable and removes the dialog.
    void close(const Callback& callback);

    engine::RefPtr<engine::ui::Button> btn1_;
    engine::RefPtr<engine::ui::Button> btn2_;
    engine::RefPtr<engine::ui::Text> title_;
    engine::RefPtr<engine::ui::Text> content_;
    engine::Node* root_ = nullptr;
    Callback onFirst_;
    Callback onSecond_;
};

}  // namespace zubrel
