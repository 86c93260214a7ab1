#include "engine/base/json_text.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine::json_text {
namespace {

// Passes every event on to the document and stops the reader once nesting goes too deep.
class DepthLimit {
  public:
    DepthLimit(rapidjson::Document& target, int maxDepth) : target_(target), maxDepth_(maxDepth) {}

    bool Null() { return target_.Null(); }
    bool Bool(bool b) { return target_.Bool(b); }
    bool Int(int i) { return target_.Int(i); }
    bool Uint(unsigned u) { return target_.Uint(u); }
    bool Int64(int64_t i) { return target_.Int64(i); }
    bool Uint64(uint64_t u) { return target_.Uint64(u); }
    bool Double(double d) { return target_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType length, bool copy) {
        return target_.RawNumber(s, length, copy);
    }
    bool String(const char* s, rapidjson::SizeType length, bool copy) {
        return target_.String(s, length, copy);
    }
    bool Key(const char* s, rapidjson::SizeType length, bool copy) {
        return target_.Key(s, length, copy);
    }
    bool StartObject() { return enter() && target_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return target_.EndObject(members);
    }
    bool StartArray() { return enter() && target_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return target_.EndArray(elements);
    }

    bool tooDeep() const { return depth_ > maxDepth_; }

  private:
    bool enter() { return ++depth_ <= maxDepth_; }

    rapidjson::Document& target_;
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace

bool parse(std::string_view text, rapidjson::Document& document, std::string& error, int maxDepth) {
    rapidjson::Reader reader;
    bool tooDeep = false;
    auto generate = [&](rapidjson::Document& target) {
        DepthLimit limit(target, maxDepth);
        rapidjson::MemoryStream bytes(text.data(), text.size());
        const rapidjson::ParseResult result =
            reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(
                bytes, limit);
        tooDeep = limit.tooDeep();
        return !result.IsError();
    };
    document.SetNull();
    document.Populate(generate);
    if (reader.HasParseError()) {
        document.SetNull();
        error = tooDeep ? "nested deeper than " + std::to_string(maxDepth) + " levels"
                        : rapidjson::GetParseError_En(reader.GetParseErrorCode());
        error += " at offset " + std::to_string(reader.GetErrorOffset());
        return false;
    }
    return true;
}

}  // namespace engine::json_text
