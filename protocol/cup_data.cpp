/*
 * Reads the glass sequences from JSON and picks glasses out of them. parseCupData walks the outer
 * array, each sequence and, through readCup, each glass; one bad glass rejects the whole text.
 * clampSequence makes an index usable and pvpCup looks up the glass, both coping with an empty
 * list.
 */
#include "protocol/cup_data.h"

#include <rapidjson/document.h>

#include <algorithm>

namespace zubrel {

namespace {

bool readNumber(const rapidjson::Value& cup, const char* name, float& out) {
    const auto member = cup.FindMember(name);
    if (member == cup.MemberEnd() || !member->value.IsNumber()) {
        return false;
    }
    out = static_cast<float>(member->value.GetDouble());
    return true;
}

bool readCup(const rapidjson::Value& value, CupData& cup) {
    if (!value.IsObject()) {
        return false;
    }
    float type = 0;
    // The bound comes before the cast to int, as converting a float outside int's range is
    // undefined; the cast then cuts a fraction, so 2.7 becomes type 2.
    if (!readNumber(value, "type", type) || type < -1e6F || type > 1e6F) {
        return false;
    }
    cup.type = static_cast<int>(type);
    if (!readNumber(value, "width", cup.width) || !readNumber(value, "height", cup.height) ||
        !readNumber(value, "redLine", cup.redLine) ||
        !readNumber(value, "cupHeight", cup.cupHeight)) {
        return false;
    }
    // A round cup 120 wide becomes 220, one 150 wide becomes 200.
    if (cup.type != 1 && cup.type != 2 && cup.type != 3) {
        cup.width = loadedRoundCupWidth(cup.width);
    }
    return true;
}

}  // namespace

bool parseCupData(std::string_view json, std::vector<std::vector<CupData>>& out) {
    out.clear();
    rapidjson::Document doc;
    // Iterative: deeply nested text cannot exhaust the stack (the walk below goes three deep).
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsArray()) {
        return false;
    }
    std::vector<std::vector<CupData>> sequences;
    for (const auto& sequenceValue : doc.GetArray()) {
        if (!sequenceValue.IsArray()) {
            return false;
        }
        std::vector<CupData> sequence;
        for (const auto& cupValue : sequenceValue.GetArray()) {
            CupData cup;
            if (!readCup(cupValue, cup)) {
                return false;
            }
            sequence.push_back(cup);
        }
        sequences.push_back(std::move(sequence));
    }
    out = std::move(sequences);
    return true;
}

int clampSequence(const std::vector<std::vector<CupData>>& list, int sequence) {
    if (list.empty()) {
        return -1;
    }
    return std::clamp(sequence, 0, static_cast<int>(list.size()) - 1);
}

const CupData* pvpCup(const std::vector<std::vector<CupData>>& list, int sequence,
                      int successCount) {
    if (sequence < 0 || sequence >= static_cast<int>(list.size())) {
        return nullptr;
    }
    const auto& cups = list[static_cast<std::size_t>(sequence)];
    if (cups.empty()) {
        return nullptr;
    }
    // A negative count is raised to 0 before the unsigned cast; with 3 glasses, count 4 gives 4 %
    // 3 = 1, the second glass.
    const auto index = static_cast<std::size_t>(std::max(successCount, 0)) % cups.size();
    // The pointer aims into `list`, so it lasts only while that sequence is neither changed nor
    // destroyed.
    return &cups[index];
}

}  // namespace zubrel
