// Reading the monthly ranking answer (get_user_rank) into its two lists and the own row.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "online/server_answer.h"

namespace zubrel {

// One row of the monthly ranking.
struct RankData {
    std::string uid;
    std::string name;
    std::string nationality;  // a code of the country table
    std::string rank;         // the answer's integer, as decimal text
    std::string score;
    std::string icon;  // "0"-"12", a picture URL, or empty for a null icon
};

// The player's own row: each member only when the answer gave it as text.
struct OwnRankRow {
    std::optional<std::string> rank;
    std::optional<std::string> name;
    std::optional<std::string> score;
};

struct RankingAnswer {
    std::vector<RankData> global;
    std::vector<RankData> around;
    OwnRankRow user;
};

// More rows than any list holds are refused as a whole.
inline constexpr std::size_t kMaxRankRows = 200;

// The lists of a successful answer; nothing when the answer failed.
std::optional<RankingAnswer> readRankingAnswer(const ServerAnswer& answer);

}  // namespace zubrel
