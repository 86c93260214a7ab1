// The challenge records the server keeps for the player (who beat the player's round), and the
// social-network friends the kit lists; each kept for the whole process and replaced whole.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/value.h"
#include "online/server_answer.h"

namespace zubrel {

// One challenge record.
class Message {
  public:
    Message() = default;
    Message(const Message&) = default;
    Message& operator=(const Message&) = default;
    Message(Message&&) = default;
    Message& operator=(Message&&) = default;
    virtual ~Message() = default;

    std::string id;     // decimal record id
    std::string uid;    // the record's owner as the server names it
    std::string cuid;   // the challenger, as challenge_user_uid takes it to hit back
    std::string vtime;  // Unix seconds of the challenge
    std::string name;   // the challenger's name
    std::string decRank;
    bool read = false;
};

// One social-network friend.
class FbFriend {
  public:
    FbFriend() = default;
    FbFriend(const FbFriend&) = default;
    FbFriend& operator=(const FbFriend&) = default;
    FbFriend(FbFriend&&) = default;
    FbFriend& operator=(FbFriend&&) = default;
    virtual ~FbFriend() = default;

    std::string rvid;  // the publisher-platform id
    std::string unused1;
    std::string picture;  // picture URL
    std::string name;
    std::string unused2;
};

// The longest record list read from an answer.
inline constexpr std::size_t kMaxMessages = 100;
// The longest friend list taken from the kit.
inline constexpr std::size_t kMaxFriends = 500;

class MessageManager {
  public:
    static MessageManager* getInstance();
    // The manager when one exists (a screen going after a reset must not make one).
    static MessageManager* existingInstance();

    // Replaces the list and tells the watchers.
    void updateMessage(const std::vector<Message>& list);
    int getMessageNum() const { return static_cast<int>(messages_.size()); }
    Message* getMessageByIndex(int i);
    // The first record whose id reads as `id`.
    Message* getMessageById(int id);
    bool IsGetUnReadMessage() const;

    // Runs `changed` after every replacement of the list until removed; one per owner.
    void watch(const void* owner, std::function<void()> changed);
    void unwatch(const void* owner);

  private:
    std::vector<Message> messages_;
    std::vector<std::pair<const void*, std::function<void()>>> watchers_;
};

class FbFriendManager {
  public:
    static FbFriendManager* getInstance();

    void updateFBFriend(const std::vector<FbFriend>& list) { friends_ = list; }
    int getFriendNum() const { return static_cast<int>(friends_.size()); }
    FbFriend* getFriendByIndex(int i);
    // The friend at index i (the cells' tags are indexes).
    FbFriend* getFriendById(int i) { return getFriendByIndex(i); }

  private:
    std::vector<FbFriend> friends_;
};

// The records of a successful get_challenge_record answer ("data", a list); nothing on any
// failure, which is logged as the record handlers log it.
std::optional<std::vector<Message>> decodeMessages(const ServerAnswer& answer);
// Decodes the answer and, when it succeeded, replaces the manager's list; true on success.
bool storeMessages(const ServerAnswer& answer);

// The friends of the kit's friend-list answer ("result", dictionaries with "rvid", "name"
// and "picture"); entries that are not dictionaries are skipped.
std::vector<FbFriend> decodeFriends(const engine::Value& answer);

}  // namespace zubrel
