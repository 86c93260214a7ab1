// A booted game whose rounds a test plays as a player would: hold, release, wait.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cups/swap_result.h"
#include "rounds/game_type.h"
#include "rounds/main_layer.h"
#include "rounds/pour_aim.h"
#include "tests/support/game_boot.h"
#include "tests/support/temp_dir.h"

namespace scenarios {

class RoundScenario : public ::testing::Test {
  protected:
    void SetUp() override { boot(); }
    void TearDown() override { game_.reset(); }

    // Starts the game (again) on the same data directory, as a new process.
    void boot();
    // Ends the process after the settings were written, as going to the background does.
    void restartGame();
    // Starts the game anew with the start-up dialogs (the gift, the seasonal reminder) behind
    // it and the challenges open.
    void bootSettled();

    zubrel::MainLayer& main();
    testing_support::Harness& harness() { return game_->harness(); }
    engine::RecordingAudio& audio() { return game_->audio(); }

    // Picks the mode and opens the first round, as the main menu's play button (normal) or
    // the challenge selection (the others) does.
    void startRound(zubrel::GameType mode);
    // Waits out the retry button's pause and taps it on the result panel, as the player
    // starts the next round.
    void retry();
    // The result panel over the round, or null.
    zubrel::ResultLayer* resultPanel();
    // A tap on the middle of `node`, as the player presses a button.
    void tapNode(engine::Node* node);
    // Holds the finger for the time that pours the middle of `verdict`'s band into the right
    // glass, then waits until the verdict is in; returns it.
    SwapResult pourFor(SwapResult verdict);
    // Holds for `seconds`, releases and waits for the verdict.
    SwapResult holdAndWait(double seconds);
    // Runs frames until the left glass takes a touch again (at most 5 s); false if it never does.
    bool waitForNextTurn();
    // Plays the verdicts in order, each turn after the previous one is over.
    void play(const std::vector<SwapResult>& verdicts);
    // A node of the round scene by name.
    template <typename T>
    T* find(const char* name) {
        auto* node = dynamic_cast<T*>(main().findDescendant(name));
        EXPECT_NE(node, nullptr) << name;
        return node;
    }
    // The verdict text's words.
    std::string resultText();
    // Whether the effect was played since boot.
    bool played(const std::string& file);
    // The hold that pours the middle of `verdict`'s band into the current right glass.
    double holdFor(SwapResult verdict);

    // Rounds are started directly unless a test asks for the main menu first.
    testing_support::GameBoot::Menu menu_ = testing_support::GameBoot::Menu::Left;
    // Rounds start without the first round's help unless a test asks for it.
    testing_support::GameBoot::FirstRoundHelp help_ =
        testing_support::GameBoot::FirstRoundHelp::Seen;

    // Where the finger goes: anywhere on the table.
    static constexpr engine::Vec2 kFinger{180, 400};

  private:
    testing_support::TempDir data_;
    std::unique_ptr<testing_support::GameBoot> game_;
};

}  // namespace scenarios
