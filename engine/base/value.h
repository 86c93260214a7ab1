// A dynamically typed value for property lists and JSON-like dictionaries.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// Null, bool, int, double, string, vector or map.
class Value {
  public:
    enum class Type { Null, Bool, Int, Double, String, Vector, Map };

    Value() = default;
    Value(bool v) : data_(v) {}                      // NOLINT(google-explicit-constructor)
    Value(int v) : data_(v) {}                       // NOLINT(google-explicit-constructor)
    Value(double v) : data_(v) {}                    // NOLINT(google-explicit-constructor)
    Value(const char* v) : data_(std::string(v)) {}  // NOLINT(google-explicit-constructor)
    Value(std::string v) : data_(std::move(v)) {}    // NOLINT(google-explicit-constructor)
    Value(ValueVector v) : data_(std::move(v)) {}    // NOLINT(google-explicit-constructor)
    Value(ValueMap v) : data_(std::move(v)) {}       // NOLINT(google-explicit-constructor)

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions never fail: numbers and numeric strings convert, anything else gives 0/false/"".
    bool asBool() const;
    int asInt() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    std::string asString() const;

    // The contained vector or map; an empty one when the value holds something else.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;
    ValueVector& asVector();
    ValueMap& asMap();

    // Map member by key, or a null value when absent or not a map.
    const Value& operator[](const std::string& key) const;

    bool operator==(const Value& other) const = default;

  private:
    std::variant<std::monostate, bool, int, double, std::string, ValueVector, ValueMap> data_;
};

}  // namespace engine
