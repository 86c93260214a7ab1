/*
 * Sends taps and text input to a text field and checks its string, what it displays and the events
 * it reports. Text goes to the TextInput singleton and not to the field, so it lands only in the
 * field that is attached at that moment. The type of each reported event is appended to one list,
 * which tests compare in order or search. Attaching, by a tap or by a direct call, therefore has
 * to come before any typing.
 */
#include "engine/ui/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/text_input.h"
#include "engine/text/utf8.h"
#include "tests/engine/text/test_fonts.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using engine::ui::TextField;
using engine::ui::Widget;
using testing_support::Harness;
using Type = TextField::EventType;

class TextFields : public ::testing::Test {
  protected:
    void SetUp() override {
        field = TextField::create("code", "font/Oswald.ttf", 30);
        field->setContentSize({200, 40});
        field->setPosition({200, 200});
        field->addEventListener([this](Ref*, Type type) { events.push_back(type); });
        scene->addChild(field);
    }

    // Outlives the harness: tearing the scene down detaches the field, which reports it.
    std::vector<Type> events;
    Harness harness;
    Scene* scene = harness.runEmptyScene();
    TextField* field = nullptr;
};

TEST_F(TextFields, TapAttachesTypingInsertsAndTapElsewhereDetaches) {
    harness.tap({200, 200});
    EXPECT_TRUE(field->isAttachedWithIME());
    // "12" loses its last character and gains "3", which gives "13". Each call reports one event
    // whatever the number of characters, so "12" adds a single INSERT_TEXT to the list below.
    TextInput::getInstance()->insertText("12");
    TextInput::getInstance()->deleteBackward();
    TextInput::getInstance()->insertText("3");
    EXPECT_EQ(field->getString(), "13");

    harness.tap({600, 600});
    EXPECT_FALSE(field->isAttachedWithIME());
    // No field is attached now, so the text goes nowhere and adds no event after the detach.
    TextInput::getInstance()->insertText("ignored");
    EXPECT_EQ(field->getString(), "13");
    EXPECT_EQ(events, (std::vector{Type::ATTACH_WITH_IME, Type::INSERT_TEXT, Type::DELETE_BACKWARD,
                                   Type::INSERT_TEXT, Type::DETACH_WITH_IME}));
}

TEST_F(TextFields, CompositionShowsAfterTheTextUntilTypedOrDropped) {
    field->setFontName(text_test::kNotoSansCjk);
    // The renderer is dereferenced throughout the test, so a null one has to stop it here.
    ASSERT_NE(field->getVirtualRenderer(), nullptr);
    field->attachWithIME();
    TextInput::getInstance()->insertText("ab");
    // Text being composed is kept apart from the string: the renderer shows both, while
    // getString() returns only what was typed.
    TextInput::getInstance()->setComposition("に");
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "abに");

    // Clears the composition before the finished character is inserted, so the display holds that
    // character once and nothing of the composition.
    TextInput::getInstance()->setComposition("");
    TextInput::getInstance()->insertText("日");
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "ab日");

    // Detaching drops an unfinished composition; it is not turned into typed text.
    TextInput::getInstance()->setComposition("ほ");
    field->detachWithIME();
    EXPECT_EQ(field->getComposition(), "");
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "ab日");
    TextInput::getInstance()->setComposition("ignored");
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "ab日");

    // Composing in an empty field hides the placeholder.
    field->setString("");
    // The field was detached above, so it has to be attached again before it can take a
    // composition.
    field->attachWithIME();
    TextInput::getInstance()->setComposition("k");
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "k");
}

TEST_F(TextFields, TouchingAnotherWidgetDetachesEvenWhenItSwallows) {
    // Swallowing is left as it is by default, so the tap ends at the button, far from the field.
    // The field still has to give up its input.
    Widget* button = Widget::create();
    button->setTouchEnabled(true);
    button->setContentSize({50, 50});
    button->setPosition({500, 500});
    scene->addChild(button, 1);
    field->attachWithIME();
    harness.tap({500, 500});
    EXPECT_FALSE(field->isAttachedWithIME());
}

TEST_F(TextFields, MaxLengthCountsCharactersNotBytes) {
    // The limit has its own switch, so both the switch and the number are set before anything is
    // typed.
    field->setMaxLengthEnabled(true);
    field->setMaxLength(3);
    field->attachWithIME();
    TextInput::getInstance()->insertText("\xC3\xA9\xC3\xA9");  // éé: 4 bytes, 2 characters
    // Two of the three places are taken, so the insertion is cut after its first character instead
    // of being refused whole. The result has 3 characters in 4 + 3 = 7 bytes.
    TextInput::getInstance()->insertText("\xE4\xB8\xAD\xE4\xB8\xAD");  // 中中: only one fits
    EXPECT_EQ(field->getString(), "\xC3\xA9\xC3\xA9\xE4\xB8\xAD");
    // The string alone would not show whether an insertion that added nothing was still reported,
    // so the events are counted before and after.
    const auto insertsBefore = std::count(events.begin(), events.end(), Type::INSERT_TEXT);
    TextInput::getInstance()->insertText("x");
    EXPECT_EQ(std::count(events.begin(), events.end(), Type::INSERT_TEXT), insertsBefore)
        << "nothing fitted, nothing inserted";

    TextInput::getInstance()->deleteBackward();
    EXPECT_EQ(field->getString(), "\xC3\xA9\xC3\xA9") << "a whole character goes";

    // The limit holds for setString() too: four characters of 4 bytes each are cut to three, at a
    // character boundary.
    field->setString("\xF0\x9F\x8D\xB9\xF0\x9F\x8D\xB9\xF0\x9F\x8D\xB9\xF0\x9F\x8D\xB9");
    EXPECT_EQ(engine::utf8::length(field->getString()), 3U);
}

TEST_F(TextFields, LineBreakEndsEditingAndRemovalDetaches) {
    field->attachWithIME();
    // The text before the break is kept, the rest is dropped, and the field detaches.
    TextInput::getInstance()->insertText("ab\ncd");
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_FALSE(field->isAttachedWithIME());

    field->attachWithIME();
    // The parent may have held the last reference to the field, so from here on the checks use the
    // singleton and the fixture's event list instead of the field.
    field->removeFromParent();
    EXPECT_EQ(TextInput::getInstance()->attached(), nullptr);
    EXPECT_EQ(events.back(), Type::DETACH_WITH_IME);
}

TEST_F(TextFields, KeyboardShowsOnceAndOnlyHidesWhenNoFieldHoldsIt) {
    std::vector<bool> keyboard;
    TextInput::getInstance()->setKeyboardHandler([&](bool shown) { keyboard.push_back(shown); });
    TextField* other = TextField::create();
    scene->addChild(other);
    field->attachWithIME();
    other->attachWithIME();  // the keyboard changes hands
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(events.back(), Type::DETACH_WITH_IME);
    other->detachWithIME();
    // The handover itself calls the handler for neither field. Hiding and showing again would have
    // given true, false, true, false.
    EXPECT_EQ(keyboard, (std::vector{true, false}));
    // The handler refers to the local `keyboard` and the singleton outlives this test, so it has
    // to be taken out before the function returns.
    TextInput::getInstance()->setKeyboardHandler({});
}

}  // namespace
