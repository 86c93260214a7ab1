/*
 * Decodes challenge records and friends from answers, and tells screens when the stored records
 * change. storeMessages runs decodeMessages and hands a good result to updateMessage, which swaps
 * the list and then calls the watchers; a failed decode leaves the stored list as it was. The
 * getters return pointers into the vectors, so none may be kept across a replacement.
 */
#include "online/challenge_messages.h"

#include <algorithm>
#include <charconv>

#include "engine/app/process_slot.h"

namespace zubrel {
namespace {

// The whole text has to be a number that fits an int: "42" gives 42, while "", "42x", " 42" and
// "99999999999" give nothing.
std::optional<int> decimalValue(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A member of another type reads as empty text and is not converted.
std::string textMember(const engine::Value& map, const char* name) {
    const engine::Value& member = map[name];
    return member.type() == engine::Value::Type::String ? member.asString() : std::string();
}

}  // namespace

MessageManager* MessageManager::getInstance() {
    return engine::ProcessSlot<MessageManager>::getOrCreate([] { return new MessageManager(); });
}

MessageManager* MessageManager::existingInstance() {
    return engine::ProcessSlot<MessageManager>::existing();
}

void MessageManager::updateMessage(const std::vector<Message>& list) {
    // The new list is in place before a watcher runs, so a callback that asks the manager sees the
    // new records.
    messages_ = list;
    // A watcher may unwatch (or close its screen) while told.
    const auto watchers = watchers_;
    for (const auto& [owner, changed] : watchers) {
        changed();
    }
}

Message* MessageManager::getMessageByIndex(int i) {
    if (i < 0 || i >= getMessageNum()) {
        return nullptr;
    }
    return &messages_[static_cast<std::size_t>(i)];
}

Message* MessageManager::getMessageById(int id) {
    for (Message& message : messages_) {
        // An id that is no decimal int gives an empty optional, which equals no int, so that
        // record is passed over even when 0 is sought.
        if (decimalValue(message.id) == id) {
            return &message;
        }
    }
    return nullptr;
}

bool MessageManager::IsGetUnReadMessage() const {
    return std::any_of(messages_.begin(), messages_.end(),
                       [](const Message& message) { return !message.read; });
}

void MessageManager::watch(const void* owner, std::function<void()> changed) {
    // Dropping the earlier entry first keeps one callback per owner; watching again replaces the
    // callback and moves the owner to the end of the calling order.
    unwatch(owner);
    watchers_.emplace_back(owner, std::move(changed));
}

void MessageManager::unwatch(const void* owner) {
    std::erase_if(watchers_, [owner](const auto& watcher) { return watcher.first == owner; });
}

FbFriendManager* FbFriendManager::getInstance() {
    return engine::ProcessSlot<FbFriendManager>::getOrCreate([] { return new FbFriendManager(); });
}

FbFriend* FbFriendManager::getFriendByIndex(int i) {
    if (i < 0 || i >= getFriendNum()) {
        return nullptr;
    }
    return &friends_[static_cast<std::size_t>(i)];
}

std::optional<std::vector<Message>> decodeMessages(const ServerAnswer& answer) {
    if (!answer.succeeded()) {
        answer.logFailure(kProfileParseMessage);
        return std::nullopt;
    }
    const protocol::JsonList list = answer.root().list("data", kMaxMessages);
    // A list over the limit fails the whole answer, unlike decodeFriends, which keeps the friends
    // up to its own limit.
    if (!list.present() || list.tooLong()) {
        answer.logFailure(kProfileParseMessage);
        return std::nullopt;
    }
    std::vector<Message> messages;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const protocol::JsonObject entry = list.at(i);
        if (!entry.present()) {
            continue;
        }
        Message message;
        message.id = entry.text("id");
        message.uid = entry.text("uid");
        message.cuid = entry.text("cuid");
        message.vtime = entry.text("vtime");
        message.name = entry.text("name");
        message.decRank = entry.text("dec_rank");
        // Only a status that reads as 1 means read; "0", an empty text or one that is no number
        // counts as unread.
        message.read = decimalValue(entry.text("status")) == 1;
        messages.push_back(std::move(message));
    }
    // An empty list is still a success, so storing it clears the records.
    return messages;
}

bool storeMessages(const ServerAnswer& answer) {
    std::optional<std::vector<Message>> messages = decodeMessages(answer);
    if (!messages) {
        return false;
    }
    MessageManager::getInstance()->updateMessage(*messages);
    return true;
}

std::vector<FbFriend> decodeFriends(const engine::Value& answer) {
    std::vector<FbFriend> friends;
    for (const engine::Value& entry : answer["result"].asVector()) {
        // The limit counts friends kept, not entries looked at, so skipped entries do not use it
        // up.
        if (friends.size() == kMaxFriends) {
            break;
        }
        if (entry.type() != engine::Value::Type::Map) {
            continue;
        }
        FbFriend person;
        person.rvid = textMember(entry, "rvid");
        person.picture = textMember(entry, "picture");
        person.name = textMember(entry, "name");
        friends.push_back(std::move(person));
    }
    return friends;
}

}  // namespace zubrel
