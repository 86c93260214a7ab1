/*
 * Copies a successful ranking answer into plain structures that no longer depend on the JSON. Both
 * lists go through the same row reader, while the own row keeps missing members apart from empty
 * ones.
 */
#include "online/ranking_answer.h"

namespace zubrel {
namespace {

std::vector<RankData> readRows(const protocol::JsonList& list) {
    std::vector<RankData> rows;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const protocol::JsonObject row = list.at(i);
        // An absent row is skipped, so the result can be shorter than the list.
        if (!row.present()) {
            continue;
        }
        // A missing rank becomes empty text rather than "0", which would look like a real rank.
        const std::optional<int> rank = row.integerIfPresent("rank");
        rows.push_back(RankData{row.text("uid"), row.text("name"), row.text("nationality"),
                                rank ? std::to_string(*rank) : std::string(), row.text("score"),
                                row.text("icon")});
    }
    return rows;
}

}  // namespace

std::optional<RankingAnswer> readRankingAnswer(const ServerAnswer& answer) {
    if (!answer.succeeded()) {
        return std::nullopt;
    }
    const protocol::JsonObject root = answer.root();
    RankingAnswer result;
    result.global = readRows(root.list("global_rank", kMaxRankRows));
    result.around = readRows(root.list("arround_rank", kMaxRankRows));
    const protocol::JsonObject user = root.object("user");
    result.user = OwnRankRow{user.textIfPresent("rank"), user.textIfPresent("name"),
                             user.textIfPresent("score")};
    return result;
}

}  // namespace zubrel
