/*
 * Builds a rapidjson document from text in one pass. parse() runs the reader, whose events go to
 * DepthLimit; that counts open containers, converts number text and forwards the rest to the
 * document's own handler methods. A handler method that returns false stops the reader, and
 * parse() then picks the error message from the flags DepthLimit has kept.
 */
#include "engine/base/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine::json_text {
namespace {

// Passes every event on to the document, converting numbers itself, and stops the reader once
// nesting goes too deep.
class DepthLimit {
  public:
    DepthLimit(rapidjson::Document& target, int maxDepth) : target_(target), maxDepth_(maxDepth) {}

    bool Null() { return target_.Null(); }
    bool Bool(bool b) { return target_.Bool(b); }
    // The reader's handler interface includes these typed number events, but with
    // kParseNumbersAsStringsFlag numbers arrive through RawNumber.
    bool Int(int i) { return target_.Int(i); }
    bool Uint(unsigned u) { return target_.Uint(u); }
    bool Int64(int64_t i) { return target_.Int64(i); }
    bool Uint64(uint64_t u) { return target_.Uint64(u); }
    bool Double(double d) { return target_.Double(d); }
    // Numbers arrive as their text and are converted here, exactly: the reader's own
    // conversion is off by a unit in the last place near the ends of the range (a value written
    // back would not read the same) and trips over zero significands.
    bool RawNumber(const char* s, rapidjson::SizeType length, bool /*copy*/) {
        const std::string_view text(s, length);
        if (text.find_first_of(".eE") == std::string_view::npos) {
            // The narrowest fitting type is stored, signed before unsigned: 7 becomes an Int,
            // 3000000000 a Uint, and 5000000000 or -3000000000 an Int64.
            if (int64_t i = 0; parsesWhole(text, i)) {
                return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()
                           ? target_.Int(static_cast<int>(i))
                       : i >= 0 && i <= std::numeric_limits<unsigned>::max()
                           ? target_.Uint(static_cast<unsigned>(i))
                           : target_.Int64(i);
            }
            // Reached by integers outside int64_t. 18446744073709551615 still fits here;
            // 18446744073709551616 does not and goes on to become a double.
            if (uint64_t u = 0; parsesWhole(text, u)) {
                return target_.Uint64(u);
            }
        }
        double d = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), d);
        // from_chars reports the same error for too small and too large, so the exponent's sign
        // decides: 1e-400 becomes 0.0 and -1e-400 becomes -0.0, while 1e400 is refused below.
        if (failure == std::errc::result_out_of_range && underflows(text)) {
            return target_.Double(text.front() == '-' ? -0.0 : 0.0);
        }
        if (failure != std::errc() || end != text.data() + text.size() || !std::isfinite(d)) {
            // Returning false only tells the reader to stop; the flag lets parse() name the
            // reason.
            outOfRange_ = true;
            return false;
        }
        return target_.Double(d);
    }
    bool String(const char* s, rapidjson::SizeType length, bool copy) {
        return target_.String(s, length, copy);
    }
    bool Key(const char* s, rapidjson::SizeType length, bool copy) {
        return target_.Key(s, length, copy);
    }
    // enter() comes first, so the document never receives the start of a container that is too
    // deep.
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

    // Still true after the reader has stopped, because a refused container gets no end event to
    // lower the count again.
    bool tooDeep() const { return depth_ > maxDepth_; }
    bool outOfRange() const { return outOfRange_; }

  private:
    // Too small for a double rather than too large: a negative exponent.
    static bool underflows(std::string_view text) {
        const auto exponent = text.find_first_of("eE");
        return exponent != std::string_view::npos && exponent + 1 < text.size() &&
               text[exponent + 1] == '-';
    }

    template <typename Integer>
    static bool parsesWhole(std::string_view text, Integer& out) {
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), out);
        // Both checks are needed: from_chars also succeeds when it has read only the leading part
        // of the text.
        return failure == std::errc() && end == text.data() + text.size();
    }

    // Counts before comparing: with a limit of 256, the 256th nested container is accepted and the
    // 257th refused.
    bool enter() { return ++depth_ <= maxDepth_; }

    rapidjson::Document& target_;
    int maxDepth_;
    int depth_ = 0;
    bool outOfRange_ = false;
};

}  // namespace

bool parse(std::string_view text, rapidjson::Document& document, std::string& error, int maxDepth) {
    rapidjson::Reader reader;
    bool tooDeep = false;
    bool outOfRange = false;
    auto generate = [&](rapidjson::Document& target) {
        DepthLimit limit(target, maxDepth);
        // Takes an explicit length, so the text needs no terminating zero.
        rapidjson::MemoryStream bytes(text.data(), text.size());
        const rapidjson::ParseResult result =
            reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(
                bytes, limit);
        // Copied out because the handler is gone once this lambda returns.
        tooDeep = limit.tooDeep();
        outOfRange = limit.outOfRange();
        // Populate() takes over the built value only when this is true.
        return !result.IsError();
    };
    document.SetNull();
    document.Populate(generate);
    if (reader.HasParseError()) {
        document.SetNull();
        // Both refusals reach the reader as a plain termination, whose stock message would not
        // give the cause, so the flags are looked at before the reader's own error code.
        error = tooDeep      ? "nested deeper than " + std::to_string(maxDepth) + " levels"
                : outOfRange ? std::string("a number out of range")
                             : rapidjson::GetParseError_En(reader.GetParseErrorCode());
        error += " at offset " + std::to_string(reader.GetErrorOffset());
        return false;
    }
    return true;
}

}  // namespace engine::json_text
