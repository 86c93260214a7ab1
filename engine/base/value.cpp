/*
 * Converts a stored value to the type the caller asks for by switching on the alternative the
 * variant holds. Const accessors leave the value alone and fall back to zero, empty text or a
 * shared empty container, while the non-const container accessors turn the value into the
 * requested container so that it can be filled in place.
 */
#include "engine/base/value.h"

#include <cstdlib>

namespace engine {

bool Value::asBool() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::Int:
            return std::get<int>(data_) != 0;
        case Type::Double:
            return std::get<double>(data_) != 0.0;
        case Type::String: {
            const auto& s = std::get<std::string>(data_);
            // Only these exact texts count as false: "False" and "0.0" both give true.
            return !(s.empty() || s == "0" || s == "false" || s == "no");
        }
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Int:
            return std::get<int>(data_);
        case Type::Double:
            return static_cast<int>(std::get<double>(data_));
        case Type::String:
            // Parsing stops at the first character that does not fit, so "12px" gives 12 and "abc"
            // gives 0.
            return static_cast<int>(std::strtol(std::get<std::string>(data_).c_str(), nullptr, 10));
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::Int:
            return std::get<int>(data_);
        case Type::Double:
            return std::get<double>(data_);
        case Type::String:
            return std::strtod(std::get<std::string>(data_).c_str(), nullptr);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Int:
            return std::to_string(std::get<int>(data_));
        case Type::Double: {
            // to_string writes six decimals: 0.5 becomes "0.500000".
            std::string text = std::to_string(std::get<double>(data_));
            return text;
        }
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return {};
    }
}

const ValueVector& Value::asVector() const {
    static const ValueVector empty;
    const auto* v = std::get_if<ValueVector>(&data_);
    return v ? *v : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    const auto* m = std::get_if<ValueMap>(&data_);
    return m ? *m : empty;
}

ValueVector& Value::asVector() {
    if (!std::holds_alternative<ValueVector>(data_)) {
        // Whatever was stored before, a string or a map included, is lost here.
        data_ = ValueVector{};
    }
    return std::get<ValueVector>(data_);
}

ValueMap& Value::asMap() {
    if (!std::holds_alternative<ValueMap>(data_)) {
        data_ = ValueMap{};
    }
    return std::get<ValueMap>(data_);
}

const Value& Value::operator[](const std::string& key) const {
    // Static because a reference to it is returned; a chain such as v["a"]["b"] ends in null when
    // "a" is absent.
    static const Value null;
    const auto& map = asMap();
    const auto it = map.find(key);
    return it == map.end() ? null : it->second;
}

}  // namespace engine
