// The answer envelope {"error", "msg", payload}: written by the server, read by the game
// through type-checked views in which a member of the wrong JSON type reads as absent.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zubrel::protocol {

// Longer bodies are refused unread.
inline constexpr std::size_t kMaxAnswerBytes = 1 << 20;
// The default bound of a list's length.
inline constexpr std::size_t kMaxListItems = 1000;

class JsonList;

// A view of a JSON object inside an Answer; absent when the value is missing or not an
// object. Valid while its Answer lives.
class JsonObject {
  public:
    JsonObject() = default;
    explicit JsonObject(const rapidjson::Value* value);

    bool present() const { return value_ != nullptr; }
    // Whether the member exists, whatever its type.
    bool has(std::string_view name) const;
    // A string member; anything else reads as the empty text.
    std::string text(std::string_view name) const;
    // A string member, or nothing when it is missing or of another type.
    std::optional<std::string> textIfPresent(std::string_view name) const;
    // An integer member within int range; anything else (text, fraction, bool) reads as 0.
    int integer(std::string_view name) const;
    // An integer member within int range, or nothing.
    std::optional<int> integerIfPresent(std::string_view name) const;
    // An object member; absent for any other type.
    JsonObject object(std::string_view name) const;
    // An array member, bounded to maxItems entries.
    JsonList list(std::string_view name, std::size_t maxItems = kMaxListItems) const;

  private:
    const rapidjson::Value* member(std::string_view name) const;

    const rapidjson::Value* value_ = nullptr;
};

// A view of a JSON array member: absent when missing or not an array, too long when it has
// more entries than its bound (then it shows no entries at all).
class JsonList {
  public:
    JsonList() = default;
    JsonList(const rapidjson::Value* array, std::size_t maxItems);

    bool present() const { return array_ != nullptr; }
    bool tooLong() const { return tooLong_; }
    std::size_t size() const;
    // Entry i as an object; absent when it is not one or i is outside the list.
    JsonObject at(std::size_t i) const;
    // Entry i as text; empty when it is not one.
    std::string textAt(std::size_t i) const;

  private:
    const rapidjson::Value* array_ = nullptr;
    bool tooLong_ = false;
};

enum class AnswerStatus {
    Success,      // "error" is 0
    ServerError,  // "error" is another integer; msg() says why
    Unreadable    // too long, not JSON, not an object, or "error" missing or not an integer
};

// One parsed answer body.
class Answer {
  public:
    static Answer read(std::string_view body);
    // A JSON object that carries no envelope (a kit's payload), read with the same bounds:
    // Success when it is an object, Unreadable otherwise.
    static Answer readObject(std::string_view body);

    Answer(Answer&&) noexcept;
    Answer& operator=(Answer&&) noexcept;
    ~Answer();

    AnswerStatus status() const { return status_; }
    bool succeeded() const { return status_ == AnswerStatus::Success; }
    // The "error" value; 0 unless the answer is a ServerError.
    int error() const { return error_; }
    // The "msg" text (empty when missing or not a text).
    const std::string& msg() const { return msg_; }
    // Why an unreadable answer was refused (no body content in it).
    const std::string& problem() const { return problem_; }
    // The whole answer object; absent unless the answer was readable.
    JsonObject root() const;
    // The payload member as an object; absent when missing or of another type.
    JsonObject payload(std::string_view name) const { return root().object(name); }

  private:
    Answer();

    std::unique_ptr<rapidjson::Document> document_;
    AnswerStatus status_ = AnswerStatus::Unreadable;
    int error_ = 0;
    std::string msg_;
    std::string problem_;
};

// {"error":error,"msg":msg}
std::string errorEnvelope(int error, std::string_view msg);
// {"error":0,"msg":""} and, when a name is given, the payload under it.
std::string successEnvelope(std::string_view payloadName = {},
                            const rapidjson::Value* payload = nullptr);

}  // namespace zubrel::protocol
