/*
 * Shows challenge messages and Facebook friends as tabs over one table, and starts a duel from a
 * row. tab_ decides what the table callbacks return, so it is set before a reload. Messages come
 * from MessageManager, which reports changes through a watch; friends come from FbFriendManager,
 * filled by a request answered in onGetFacebookfriendComplete or onGetFacebookfriendError. A row's
 * button carries a tag that btnPvp turns back into a record for the matchmaking layer. The setting
 * kFirstRequest makes the friend list be requested once per opening, and again after a failure.
 */
#include "screens/message_layer.h"

#include <cstdlib>

#include "app/audio_manager.h"
#include "app/loading_layer.h"
#include "app/screen_layout.h"
#include "app/type_scale.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/layout/layout_loader.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "online/challenge_messages.h"
#include "online/net_avatar.h"
#include "platform/vq_platform.h"
#include "rounds/buy_type.h"
#include "rounds/main_layer.h"
#include "screens/localized_text.h"
#include "screens/shop_buy_layer.h"
#include "screens/vs_match_layer.h"

namespace zubrel {
namespace {

constexpr const char* kLayout = "cs/pvp_message.csb";
constexpr const char* kMessageCell = "cs/pvp_message_cell.csb";
constexpr const char* kFriendCell = "cs/pvp_message_cell_1.csb";
constexpr const char* kInviteCell = "cs/pvp_message_cell_2.csb";
constexpr const char* kCellName = "pvp_message_cell";
constexpr const char* kMessagesOn = "texture/other/botton3.png";
constexpr const char* kFriendsOff = "texture/other/botton4.png";
constexpr const char* kMessagesOff = "texture/other/botton1.png";
constexpr const char* kFriendsOn = "texture/other/botton2.png";
constexpr float kCellGap = 14;
constexpr float kTableWidthGap = 20;
constexpr float kTableHeightGap = 180;
constexpr float kTableInset = 10;
constexpr int kDuelEnergy = 2;
constexpr int kButtonZOrder = 2;
constexpr int kShopZOrder = 10;
constexpr long long kHourSeconds = 3600;
constexpr long long kDaySeconds = 86400;
// A limit in bytes, not characters; cutText applies it.
constexpr std::size_t kMaxTextBytes = 99;

// Builds the layout just to read the size of its "bg"; zero when either is missing.
engine::Size backgroundSize(const char* layout) {
    engine::Node* content = engine::LayoutLoader::createNode(layout);
    engine::Node* background = content ? content->getChildByName("bg") : nullptr;
    return background ? background->getContentSize() : engine::Size{0, 0};
}

void showTabTextures(engine::ui::Button* button, const char* texture) {
    if (button) {
        // One texture serves all the states, so a tab looks the same pressed or not and only its
        // selection changes it.
        button->loadTextures(texture, texture, texture);
        button->setTitleColor(engine::Color3B{kInk.r, kInk.g, kInk.b});
    }
}

void setText(engine::Node* parent, const char* name, const std::string& value,
             const std::string& font = {}) {
    if (auto* text = layoutNode<engine::ui::Text>(parent, name)) {
        // An empty font leaves the layout's own font in place, as for friend names and ranks.
        if (!font.empty()) {
            text->setFontName(font);
        }
        setFittedText(text, value);
    }
}

// At most `limit` bytes, never ending inside a UTF-8 sequence.
std::string cutText(std::string text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    std::size_t end = limit;
    // text[end] is the first byte to go. While it is a continuation byte (10xxxxxx) the cut would
    // split a character, so it moves back to the lead byte: with limit 99 and a three-byte
    // character at bytes 98 to 100, it stops at 98 and keeps 98 bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

engine::ui::Button* wirePvpButton(engine::Node* background, int tag, MessageLayer* dialog) {
    auto* button = layoutNode<engine::ui::Button>(background, "btn_pvp");
    if (!button) {
        return nullptr;
    }
    button->setTitleText(StringManager::getInstance()->getString("message_challenge_btntext"));
    button->setTitleFontName(FontManager::getInstance()->getFontName());
    button->setLocalZOrder(kButtonZOrder);
    // The tag is the message's id on the message tab and row - 1 on the friend tab; the listener
    // reads it at the click and hands it to btnPvp.
    button->setTag(tag);
    button->addClickEventListener(
        [dialog, button](engine::Ref*) { dialog->btnPvp(button->getTag()); });
    return button;
}

}  // namespace

MessageLayer::~MessageLayer() {
    // The watch callback holds a plain this, so it has to be gone before the dialog is.
    // existingInstance() may give null, and then there is nothing to unwatch.
    if (MessageManager* messages = MessageManager::existingInstance()) {
        messages->unwatch(this);
    }
}

bool MessageLayer::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    if (auto* shade = engine::LayerColor::create(engine::Color4B{0, 0, 0, 128})) {
        addChild(shade);
    }
    margin_ = layoutMargin();
    root_ = addScreenLayout(this, kLayout);
    if (!root_) {
        return false;
    }
    panel_ = layoutNode<engine::ui::ImageView>(root_, "panel");
    closeButton_ = layoutNode<engine::ui::Button>(root_, "panel/btn_close");
    if (closeButton_) {
        closeButton_->setPressedActionEnabled(true);
        closeButton_->setSwallowTouches(true);
        closeButton_->addClickEventListener([this](engine::Ref*) { btnCloseClicked(); });
    }
    noMessage_ = layoutNode<engine::ui::Text>(root_, "panel/no_message");
    messagesTab_ = layoutNode<engine::ui::Button>(root_, "panel/btn_tap_1");
    friendsTab_ = layoutNode<engine::ui::Button>(root_, "panel/btn_tap_2");
    for (engine::ui::Button* tab : {messagesTab_, friendsTab_}) {
        if (tab) {
            tab->setPressedActionEnabled(false);
        }
    }
    if (messagesTab_) {
        messagesTab_->loadTextures(kMessagesOn, kMessagesOn, kMessagesOn);
        messagesTab_->addClickEventListener([this](engine::Ref*) { btnMessageClicked(); });
    }
    if (friendsTab_) {
        friendsTab_->addClickEventListener([this](engine::Ref*) { btnFbFriendsClicked(); });
    }
    buildTexts();
    tab_ = Messages;
    // Each opening starts with the request still due, so the first visit to the friend tab fetches
    // the list.
    settings::write(settings::kFirstRequest, true);
    if (panel_) {
        const engine::Size size = panel_->getContentSize();
        table_ = engine::ui::TableView::create(
            this, engine::Size{size.width - kTableWidthGap, size.height - kTableHeightGap});
    }
    if (!panel_ || !table_) {
        return false;
    }
    // Half of the 20 units taken off the width, which centres the table across the panel.
    table_->setPosition(kTableInset, kTableInset);
    table_->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TopDown);
    table_->setDelegate(this);
    panel_->addChild(table_);
    table_->reloadData();
    // A poll may replace the records while the dialog is open.
    MessageManager::getInstance()->watch(this, [this] {
        // The other tabs show no message records and need no reload.
        if (tab_ == Messages) {
            reloadTable();
        }
    });
    return true;
}

void MessageLayer::buildTexts() {
    const std::string font = FontManager::getInstance()->getFontName();
    StringManager* strings = StringManager::getInstance();
    setText(root_, "panel/message_text", strings->getString("message"), font);
    setText(root_, "panel/fb_text", strings->getString("FBfriends"), font);
    setText(root_, "panel/no_message", strings->getString("message_nomessage"), font);
    // The notice belongs to an empty message list; reloadTable keeps it current afterwards.
    if (noMessage_) {
        noMessage_->setVisible(tab_ == Messages &&
                               MessageManager::getInstance()->getMessageNum() == 0);
    }
}

void MessageLayer::setMainLayer(MainLayer* layer) {
    mainLayer_ = layer;
}

void MessageLayer::reloadTable() {
    if (noMessage_ && tab_ == Messages) {
        noMessage_->setVisible(MessageManager::getInstance()->getMessageNum() == 0);
    }
    if (table_) {
        table_->reloadData();
    }
}

void MessageLayer::btnMessageClicked() {
    if (tab_ == Messages) {
        return;
    }
    showTabTextures(friendsTab_, kFriendsOff);
    showTabTextures(messagesTab_, kMessagesOn);
    // Set before reloadTable, because the row count, the row size and the content all depend on
    // tab_.
    tab_ = Messages;
    reloadTable();
}

// Leaves tab_ alone: the caller has already chosen between Friends and FriendsUnavailable, and the
// reload shows the matching rows.
void MessageLayer::showFriendsTab() {
    showTabTextures(friendsTab_, kFriendsOn);
    showTabTextures(messagesTab_, kMessagesOff);
    reloadTable();
}

void MessageLayer::btnFbFriendsClicked() {
    // Holds for FriendsUnavailable as well, so a new attempt after an error goes through the
    // message tab first.
    if (tab_ != Messages) {
        return;
    }
    LoadingLayer::showLoadingLayer();
    tab_ = Friends;
    if (noMessage_) {
        noMessage_->setVisible(false);
    }
    // The first visit waits for the answer with the loading layer up, and the callbacks switch the
    // tab's look and hide that layer. Later visits use the friends already held.
    if (settings::read(settings::kFirstRequest)) {
        VQPlatform::Share::getFacebookAuthFriendList(
            VQPlatform::AnswerCallback::on(this, &MessageLayer::onGetFacebookfriendComplete,
                                           &MessageLayer::onGetFacebookfriendError));
        settings::write(settings::kFirstRequest, false);
        return;
    }
    LoadingLayer::hideLoadingLayer();
    showFriendsTab();
}

void MessageLayer::onGetFacebookfriendComplete(engine::Node*, const engine::Value& answer) {
    const std::vector<FbFriend> friends = decodeFriends(answer);
    // An empty answer leaves the friends held so far as they are.
    if (!friends.empty()) {
        FbFriendManager::getInstance()->updateFBFriend(friends);
    }
    showFriendsTab();
    LoadingLayer::hideLoadingLayer();
}

void MessageLayer::onGetFacebookfriendError(engine::Node*, const engine::Value&) {
    // This state gives the table its invite row alone. The flag goes back to true below so that
    // the next visit asks again.
    tab_ = FriendsUnavailable;
    showFriendsTab();
    LoadingLayer::hideLoadingLayer();
    settings::write(settings::kFirstRequest, true);
}

void MessageLayer::btnPvp(int tag) {
    AudioManager::getInstance()->playEffect(kButtonSound);
    // Only the record kind of the current tab is looked up, so at most one of the two pointers is
    // set.
    const Message* message =
        tab_ == Messages ? MessageManager::getInstance()->getMessageById(tag) : nullptr;
    const FbFriend* person =
        tab_ == Messages ? nullptr : FbFriendManager::getInstance()->getFriendById(tag);
    // A duel needs at least 2 energy, a found record and a main layer; with 1 energy the shop
    // opens over the dialog instead.
    if (GameState::getInstance()->getEnergyCount() < kDuelEnergy || (!message && !person) ||
        !mainLayer_) {
        if (ShopBuyLayer* shop = ShopBuyLayer::create(BuyType::Energy)) {
            shop->showEnergyNoEnoughAnimation();
            addChild(shop, kShopZOrder);
            shop->runAction(popInAction());
        }
        return;
    }
    // The screen holding this dialog goes at the end, and the dialog with it.
    const engine::RefPtr<MessageLayer> self(this);
    const engine::RefPtr<engine::Node> holder(getParent());
    // Copies, so that the calls below do not rely on pointers into the managers' records; message
    // is afterwards only tested for null.
    const Message record = message ? *message : Message();
    const FbFriend chosen = person ? *person : FbFriend();
    auto* matchmaking = dynamic_cast<VSMatchLayer*>(mainLayer_->showVSMatchLayer());
    mainLayer_->setVSFriendState(false);
    if (matchmaking) {
        // A message identifies the opponent by cuid alone; a friend is passed on with rvid, name
        // and picture.
        if (message) {
            matchmaking->setPVPUserData(record.cuid, true);
        } else {
            matchmaking->setPVPUserDataFB(chosen.rvid, chosen.name, chosen.picture, true);
        }
    }
    if (holder) {
        holder->removeFromParent(true);
    }
}

// Joins three strings into one invitation. The callbacks have no target node and capture nothing,
// so they do not depend on the dialog still being there when the answer arrives.
void MessageLayer::Friendinvite() {
    StringManager* strings = StringManager::getInstance();
    VQPlatform::FriendInvite invite;
    invite.message = strings->getString("invite_des1") + strings->getString("invite_des2") +
                     strings->getString("invite_des3");
    invite.data = "svl_friendinvite";
    invite.title = "Sorvela";
    VQPlatform::Share::inviteFacebookFriend(
        invite,
        VQPlatform::AnswerCallback{
            nullptr, [](engine::Node*, const engine::Value&) { engine::log("invite successful"); },
            [](engine::Node*, const engine::Value&) {}});
}

void MessageLayer::btnCloseClicked() {
    settings::write(settings::kFirstRequest, true);
    removeAndUncoverNow();
}

void MessageLayer::onAndroidBack() {
    BaseTouchLayer::onAndroidBack();
    settings::write(settings::kFirstRequest, true);
    removeAndUncoverLater();
}

// The rows take their texts when they are made, so a reload is needed besides the fixed labels.
void MessageLayer::languageChange() {
    buildTexts();
    reloadTable();
}

std::string MessageLayer::challengeText(long long ageSeconds, const std::string& name) {
    // Both limits are inclusive: 3600 seconds still count as recent, 3601 to 86400 as today and
    // 86401 as before. A negative age, from a time ahead of the clock, is recent too.
    const char* key = ageSeconds <= kHourSeconds ? "message_challenge_recent"
                      : ageSeconds > kDaySeconds ? "message_challenge_before"
                                                 : "message_challenge_today";
    std::string text = StringManager::getInstance()->getString(key);
    // The texts hold one "%s" for the name; the name itself is never read as a format.
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, name);
    }
    return cutText(std::move(text), kMaxTextBytes);
}

engine::Size MessageLayer::cellSizeForTable(engine::ui::TableView*) {
    // On the friend tab the size comes from the friend layout for the invite row as well, so all
    // rows are equally high.
    const engine::Size size = backgroundSize(tab_ == Messages ? kMessageCell : kFriendCell);
    return engine::Size{size.width, size.height + kCellGap};
}

ssize_t MessageLayer::numberOfCellsInTableView(engine::ui::TableView*) {
    switch (tab_) {
        case Messages:
            return MessageManager::getInstance()->getMessageNum();
        case Friends:
            // One more than the friends, for the invite row on top: 5 friends make 6 rows.
            return FbFriendManager::getInstance()->getFriendNum() + 1;
        default:
            // Without a friend list the invite row is left.
            return 1;
    }
}

engine::ui::TableViewCell* MessageLayer::tableCellAtIndex(engine::ui::TableView* table,
                                                          ssize_t idx) {
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::ui::TableViewCell::create();
    }
    if (!cell) {
        return nullptr;
    }
    // Cells of the two tabs differ: the content is made again for every row.
    cell->removeChildByName(kCellName);
    const int row = static_cast<int>(idx);
    const char* layout = tab_ == Messages ? kMessageCell : row == 0 ? kInviteCell : kFriendCell;
    // A row whose record is gone stays an empty cell.
    if (tab_ == Messages && !MessageManager::getInstance()->getMessageByIndex(row)) {
        return cell;
    }
    engine::Node* content = engine::LayoutLoader::createNode(layout);
    engine::Node* background = content ? content->getChildByName("bg") : nullptr;
    if (!background || !panel_) {
        return cell;
    }
    // Centres the content in a row of the height given by cellSizeForTable: a background 100 high
    // makes a row of 114 with its centre at 57.
    content->setPosition((panel_->getContentSize().width - kTableWidthGap) * 0.5F,
                         kCellGap * 0.5F + background->getContentSize().height * 0.5F);
    cell->addChild(content, 0, kCellName);
    if (tab_ == Messages) {
        fillMessageCell(background, row);
    } else {
        fillFriendCell(cell, background, row);
    }
    return cell;
}

void MessageLayer::fillMessageCell(engine::Node* background, int row) {
    const Message* message = MessageManager::getInstance()->getMessageByIndex(row);
    if (!message) {
        return;
    }
    const std::string font = FontManager::getInstance()->getFontName();
    // vtime is decimal text; one that does not begin with a number counts as 0.
    const long long age = static_cast<long long>(now_()) - std::atoll(message->vtime.c_str());
    setText(background, "message", challengeText(age, message->name), font);
    setText(background, "ranking_down_count", message->decRank);
    setText(background, "ranking_title", StringManager::getInstance()->getString("ranking"), font);
    wirePvpButton(background, std::atoi(message->id.c_str()), this);
}

void MessageLayer::fillFriendCell(engine::ui::TableViewCell* cell, engine::Node* background,
                                  int row) {
    // Row 0 is the invitation, so friends start at row 1: row 3 shows friend 2, with 2 as its
    // button's tag.
    if (row == 0) {
        if (auto* invite = layoutNode<engine::ui::Button>(background, "btn_invite")) {
            invite->setPressedActionEnabled(true);
            invite->addClickEventListener([this](engine::Ref*) { Friendinvite(); });
        }
        setText(background, "Text_6", StringManager::getInstance()->getString("INVITE FRIEND"),
                FontManager::getInstance()->getFontName());
        return;
    }
    const FbFriend* person =
        tab_ == Friends ? FbFriendManager::getInstance()->getFriendByIndex(row - 1) : nullptr;
    if (!person) {
        return;
    }
    setText(background, "text_name", person->name);
    setText(background, "text_introduce", person->rvid);
    showNetAvatar(cell, layoutNode<engine::Sprite>(background, "avatar"), person->picture, 0);
    wirePvpButton(background, row - 1, this);
}

// Only the buttons inside a row react; a touch elsewhere on it does nothing.
void MessageLayer::tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) {}

}  // namespace zubrel
