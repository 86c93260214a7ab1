// The duel's matchmaking screen: a random opponent, a friend's code or a hit back, then the
// panels' animation and the start of the duel round.
#pragma once

#include <string>

#include "app/base_layer.h"
#include "content/game_state/person.h"
#include "engine/base/ref.h"
#include "engine/net/http_response.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace zubrel {

class MainLayer;
class StringManager;

// Idle (buttons shown), matching (message animating, buttons hidden, home off), matched
// (panels animating, then the duel starts and the screen removes itself). Energy is spent
// only once an opponent has been found.
class VSMatchLayer : public BaseLayer {
  public:
    static VSMatchLayer* create() { return engine::create<VSMatchLayer>(); }
    ~VSMatchLayer() override;
    bool init() override;
    // Only on the idle screen: the same as the home button.
    void onAndroidBack() override;
    void prepareTouch();

    // Makes the round controller open this screen over itself.
    static void installOnRounds();

    void setMainLayer(MainLayer* layer);
    void btnMatchClicked();
    void btnMatchFriendClicked();
    // A duel against a given player id; a hit back is ranked, a friend code is not.
    void setPVPUserData(const std::string& targetId, bool hitBack);
    // The same by the publisher-platform id, with that player's social name and picture.
    void setPVPUserDataFB(const std::string& targetSocialId, const std::string& socialName,
                          const std::string& socialPicture, bool hitBack);
    // The matching state the requests send from: the buttons hidden, the message animating,
    // the home button off.
    void startMatching();
    void cancelMatch();
    void matchComplete();
    void startPVP();
    void backHomeButtonCallback();
    // Opens the player's profile over the screen; the back key is the profile's until it
    // has closed.
    void btnProfileClicked();

    // The monthly ranking over this screen.
    void showRankingList();
    // Reads the challenge records (marking them read), then opens the message dialog over
    // this screen whatever the answer.
    void showMessageLayer();
    void onReadMessageInfoFromServerComplete(engine::HttpResponse& response);

    void onRequestMatchDataComplete(engine::HttpResponse& response);
    void onrequestMatchTargetDataComplete(engine::HttpResponse& response);

    const Person& getOpponent() const { return opponent_; }
    bool isMatching() const;
    bool isCovered() const { return covered_; }
    // A dialog opened over the screen takes the back key; once it has closed, the screen takes
    // it again 0.3 s later, so the release that closed the dialog is not acted on here too.
    void cover();
    void uncoverLater();

  private:
    void buildScreen();
    void stylePanel(engine::Node* panel, const Person& person, bool opponent);
    void tickMessage(float dt);
    void onMatchAnswer(engine::HttpResponse& response, bool target);
    void setButtonsVisible(bool visible);

    float layoutMargin_ = 0;
    engine::Node* root_ = nullptr;
    engine::WeakPtr<MainLayer> mainLayer_;
    StringManager* strings_ = nullptr;
    engine::ui::Button* homeButton_ = nullptr;
    engine::ui::Button* matchButton_ = nullptr;
    engine::ui::Button* matchFriendButton_ = nullptr;
    engine::ui::Button* hitBackButton_ = nullptr;
    engine::ui::Text* matchMessage_ = nullptr;
    engine::ui::Text* versusText_ = nullptr;
    engine::Node* playerPanel_ = nullptr;
    engine::Node* opponentPanel_ = nullptr;
    Person opponent_;
    int cupSequence_ = 0;
    std::string targetId_;
    std::string targetSocialName_;
    std::string targetSocialPicture_;
    bool hitBack_ = false;
    // A dialog opened here is up, or closed less than 0.3 s ago.
    bool covered_ = false;
};

}  // namespace zubrel
