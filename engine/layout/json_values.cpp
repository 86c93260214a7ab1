/*
 * Converts JSON values to engine types and answers nullopt for a wrong shape or range. The array
 * readers require the exact length and pass each element to readNumber or readByte, so one bad
 * element rejects the whole value and no partial result gets out. The public readers then only
 * arrange the checked numbers into pairs, colours and rectangles.
 */
#include "engine/layout/json_values.h"

#include <array>
#include <cmath>

namespace engine::layout_json {

namespace {

// Exactly N numbers.
template <std::size_t N>
std::optional<std::array<float, N>> readNumbers(const rapidjson::Value& value) {
    if (!value.IsArray() || value.Size() != N) {
        return std::nullopt;
    }
    std::array<float, N> numbers{};
    for (rapidjson::SizeType i = 0; i < N; ++i) {
        const std::optional<float> number = readNumber(value[i]);
        if (!number) {
            return std::nullopt;
        }
        numbers[i] = *number;
    }
    return numbers;
}

// Exactly N integers in 0..255.
template <std::size_t N>
std::optional<std::array<uint8_t, N>> readBytes(const rapidjson::Value& value) {
    if (!value.IsArray() || value.Size() != N) {
        return std::nullopt;
    }
    std::array<uint8_t, N> bytes{};
    for (rapidjson::SizeType i = 0; i < N; ++i) {
        const std::optional<uint8_t> byte = readByte(value[i]);
        if (!byte) {
            return std::nullopt;
        }
        bytes[i] = *byte;
    }
    return bytes;
}

}  // namespace

std::optional<float> readNumber(const rapidjson::Value& value) {
    // The type test must come first, since GetDouble may only be called on a number. The size is
    // tested on the double, before narrowing: 1000000 passes and 1000000.5 does not. Writing it as
    // a negated <= also refuses NaN, for which each comparison is false.
    if (!value.IsNumber() || !(std::fabs(value.GetDouble()) <= kNumberLimit)) {
        return std::nullopt;
    }
    return static_cast<float>(value.GetDouble());
}

std::optional<uint8_t> readByte(const rapidjson::Value& value) {
    // IsInt goes by how the number was written, so 12 is accepted while 12.0, which is stored as a
    // double, is refused.
    if (!value.IsInt() || value.GetInt() < 0 || value.GetInt() > 255) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(value.GetInt());
}

std::optional<Vec2> readPair(const rapidjson::Value& value) {
    const auto numbers = readNumbers<2>(value);
    if (!numbers) {
        return std::nullopt;
    }
    return Vec2{(*numbers)[0], (*numbers)[1]};
}

std::optional<Color3B> readColor3(const rapidjson::Value& value) {
    const auto bytes = readBytes<3>(value);
    if (!bytes) {
        return std::nullopt;
    }
    return Color3B{(*bytes)[0], (*bytes)[1], (*bytes)[2]};
}

std::optional<Color4B> readColor4(const rapidjson::Value& value) {
    const auto bytes = readBytes<4>(value);
    if (!bytes) {
        return std::nullopt;
    }
    return Color4B{(*bytes)[0], (*bytes)[1], (*bytes)[2], (*bytes)[3]};
}

std::optional<Rect> readRect(const rapidjson::Value& value) {
    const auto numbers = readNumbers<4>(value);
    if (!numbers) {
        return std::nullopt;
    }
    return Rect{{(*numbers)[0], (*numbers)[1]}, {(*numbers)[2], (*numbers)[3]}};
}

std::optional<Vec2> readScale(const rapidjson::Value& value) {
    // A bare 2 becomes {2, 2}; a value that is not an acceptable number falls through to readPair,
    // so [2, 3] becomes {2, 3}.
    if (const std::optional<float> both = readNumber(value)) {
        return Vec2{*both, *both};
    }
    return readPair(value);
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    // FindMember may only be called on an object, so other values count as lacking the member. The
    // returned pointer points into the document and is valid only while that stays alive and
    // unchanged.
    if (!object.IsObject()) {
        return nullptr;
    }
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

}  // namespace engine::layout_json
