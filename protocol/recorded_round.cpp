/*
 * Converts a round's turn values between comma-joined text and int lists, giving heights and times
 * the same length on decoding.
 */
#include "protocol/recorded_round.h"

#include "protocol/decimal_text.h"

namespace zubrel {

std::vector<int> decodeTurnValues(std::string_view text) {
    std::vector<int> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // Without a comma, npos - start is a huge count, which substr cuts to the rest of the
        // text; "3,,1" gives 3, 0, 1.
        values.push_back(parseDecimal(text.substr(start, comma - start)));
        if (comma == std::string_view::npos) {
            return values;
        }
        start = comma + 1;
    }
}

RecordedTurns decodeRecordedRound(std::string_view heightSeq, std::string_view timeSeq) {
    RecordedTurns turns;
    turns.heights = decodeTurnValues(heightSeq);
    turns.times = decodeTurnValues(timeSeq);
    turns.times.resize(turns.heights.size(), 0);
    return turns;
}

std::string encodeTurnValues(const std::vector<int>& values, std::string_view whenEmpty) {
    if (values.empty()) {
        return std::string(whenEmpty);
    }
    std::string text;
    for (const int value : values) {
        // The text is empty only before the first value, since each value adds at least one digit.
        if (!text.empty()) {
            text += ',';
        }
        text += toDecimal(value);
    }
    return text;
}

}  // namespace zubrel
