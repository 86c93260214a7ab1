// A recorded duel round as the server stores and hands it out: the verdicts ("height_seq")
// and whole-second times ("time_seq") of its turns as decimal texts joined by ",".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zubrel {

// The sequences sent for a round in which no turn was played.
inline constexpr std::string_view kNoTurnVerdicts = "3";
inline constexpr std::string_view kNoTurnTimes = "31";

struct RecordedTurns {
    std::vector<int> heights;
    std::vector<int> times;  // as many as heights
};

// Every ","-separated element by plain decimal conversion ("2.75" is 2, "" is 0). Empty
// elements are kept, and the empty text is one empty element.
std::vector<int> decodeTurnValues(std::string_view text);

// The turns of a record: one per "height_seq" element; a missing "time_seq" element reads as
// 0 and surplus ones are dropped.
RecordedTurns decodeRecordedRound(std::string_view heightSeq, std::string_view timeSeq);

// The values in decimal joined by ","; `whenEmpty` when there are none.
std::string encodeTurnValues(const std::vector<int>& values, std::string_view whenEmpty);

}  // namespace zubrel
