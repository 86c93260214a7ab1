/*
 * Parses an answer body into a document owned by Answer and reads it through light views; it also
 * writes the matching envelopes. Answer::read builds on readObject, which checks size, syntax and
 * the outer object, and then demands an integer "error". The views JsonObject and JsonList hold
 * bare pointers into the document and turn a missing or mistyped value into an absent view, so
 * lookups can be chained without a check at each step.
 */
#include "protocol/answer.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace zubrel::protocol {
namespace {

// Iterative: a deeply nested answer cannot exhaust the stack.
constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

// Refers to the name without copying it and carries its length, so a view with no terminating zero
// works.
rapidjson::Value::StringRefType nameRef(std::string_view name) {
    return {name.data(), static_cast<rapidjson::SizeType>(name.size())};
}

// Uses the stored length, so a text containing an escaped zero character is not cut short.
std::string textOf(const rapidjson::Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

// Writes one envelope from start to end: the constructor opens the object with its two fixed
// members, member() appends, and finish() closes it and must come last, once.
class EnvelopeWriter {
  public:
    EnvelopeWriter(int error, std::string_view msg) : writer_(buffer_) {
        writer_.StartObject();
        writer_.Key("error");
        writer_.Int(error);
        writer_.Key("msg");
        writer_.String(msg.data(), static_cast<rapidjson::SizeType>(msg.size()));
    }

    void member(std::string_view name, const rapidjson::Value& value) {
        writer_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        // Replays the whole value into the writer, so the caller keeps ownership and no
        // intermediate copy is made.
        value.Accept(writer_);
    }

    std::string finish() {
        writer_.EndObject();
        return {buffer_.GetString(), buffer_.GetSize()};
    }

  private:
    // Declared before writer_, which is constructed on top of it.
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

}  // namespace

// Any non-object is stored as null, so a wrong type and a missing value behave alike in every
// accessor.
JsonObject::JsonObject(const rapidjson::Value* value)
    : value_(value != nullptr && value->IsObject() ? value : nullptr) {}

const rapidjson::Value* JsonObject::member(std::string_view name) const {
    if (value_ == nullptr) {
        return nullptr;
    }
    const auto found = value_->FindMember(nameRef(name));
    return found == value_->MemberEnd() ? nullptr : &found->value;
}

bool JsonObject::has(std::string_view name) const {
    // A member holding JSON null counts as existing, although the typed readers report nothing for
    // it.
    return member(name) != nullptr;
}

std::string JsonObject::text(std::string_view name) const {
    return textIfPresent(name).value_or(std::string());
}

std::optional<std::string> JsonObject::textIfPresent(std::string_view name) const {
    const rapidjson::Value* value = member(name);
    if (value == nullptr || !value->IsString()) {
        return std::nullopt;
    }
    return textOf(*value);
}

int JsonObject::integer(std::string_view name) const {
    // A result of 0 may also mean missing or mistyped; where 0 has a meaning of its own, as with
    // "error", integerIfPresent tells them apart.
    return integerIfPresent(name).value_or(0);
}

std::optional<int> JsonObject::integerIfPresent(std::string_view name) const {
    const rapidjson::Value* value = member(name);
    // 2147483648 is out of range and 1.0 is stored as a double, so both give nothing.
    if (value == nullptr || !value->IsInt()) {
        return std::nullopt;
    }
    return value->GetInt();
}

JsonObject JsonObject::object(std::string_view name) const {
    return JsonObject(member(name));
}

JsonList JsonObject::list(std::string_view name, std::size_t maxItems) const {
    return JsonList(member(name), maxItems);
}

JsonList::JsonList(const rapidjson::Value* array, std::size_t maxItems) {
    if (array == nullptr || !array->IsArray()) {
        return;
    }
    // Set even when the list is too long, so callers can tell an oversized list from a missing
    // one. With a bound of 1000, 1001 entries give present() and tooLong() true but size() 0.
    array_ = array;
    tooLong_ = array->Size() > maxItems;
}

std::size_t JsonList::size() const {
    // at() and textAt() check their index against this value, so an oversized list is never
    // indexed.
    return array_ == nullptr || tooLong_ ? 0 : array_->Size();
}

JsonObject JsonList::at(std::size_t i) const {
    if (i >= size()) {
        return JsonObject();
    }
    return JsonObject(&(*array_)[static_cast<rapidjson::SizeType>(i)]);
}

std::string JsonList::textAt(std::size_t i) const {
    if (i >= size()) {
        return {};
    }
    const rapidjson::Value& value = (*array_)[static_cast<rapidjson::SizeType>(i)];
    return value.IsString() ? textOf(value) : std::string();
}

Answer::Answer() = default;
// Only the pointer to the heap document moves, so existing views stay valid while the new owner
// lives. Assigning over an Answer frees its old document and ends the views into that one.
Answer::Answer(Answer&&) noexcept = default;
Answer& Answer::operator=(Answer&&) noexcept = default;
Answer::~Answer() = default;

Answer Answer::read(std::string_view body) {
    Answer answer = readObject(body);
    if (answer.status_ == AnswerStatus::Unreadable) {
        return answer;
    }
    // Success from readObject only means "is an object", so the status is taken back until the
    // envelope has been checked.
    answer.status_ = AnswerStatus::Unreadable;
    const JsonObject root(answer.document_.get());
    const std::optional<int> error = root.integerIfPresent("error");
    if (!error) {
        answer.problem_ = "the answer has no integer \"error\"";
        // Without the document root() is absent, so a refused answer exposes no members.
        answer.document_.reset();
        return answer;
    }
    answer.msg_ = root.text("msg");
    answer.error_ = *error;
    // {"error":7,"msg":"x"} gives ServerError with error() 7, and the document is kept, so root()
    // still works. {"error":"0"} never gets here, as a text is not an integer.
    answer.status_ = *error == 0 ? AnswerStatus::Success : AnswerStatus::ServerError;
    return answer;
}

Answer Answer::readObject(std::string_view body) {
    Answer answer;
    // Tested before any parsing; a body of exactly 1048576 bytes is still accepted.
    if (body.size() > kMaxAnswerBytes) {
        answer.problem_ = "the answer is longer than " + std::to_string(kMaxAnswerBytes) + " bytes";
        return answer;
    }
    auto document = std::make_unique<rapidjson::Document>();
    // Strings are copied into the document, so the body may be released afterwards. Anything but
    // whitespace after the JSON value is a parse error.
    document->Parse<kParseFlags>(body.data(), body.size());
    if (document->HasParseError()) {
        answer.problem_ = std::string("not JSON: ") +
                          rapidjson::GetParseError_En(document->GetParseError()) + " at offset " +
                          std::to_string(document->GetErrorOffset());
        return answer;
    }
    if (!document->IsObject()) {
        answer.problem_ = "the answer is not a JSON object";
        return answer;
    }
    answer.status_ = AnswerStatus::Success;
    answer.document_ = std::move(document);
    return answer;
}

JsonObject Answer::root() const {
    return JsonObject(document_.get());
}

std::string errorEnvelope(int error, std::string_view msg) {
    return EnvelopeWriter(error, msg).finish();
}

std::string successEnvelope(std::string_view payloadName, const rapidjson::Value* payload) {
    EnvelopeWriter writer(0, "");
    // Without both a name and a value the envelope stays bare. The name "user" with {"id":1} gives
    // {"error":0,"msg":"","user":{"id":1}}.
    if (!payloadName.empty() && payload != nullptr) {
        writer.member(payloadName, *payload);
    }
    return writer.finish();
}

}  // namespace zubrel::protocol
