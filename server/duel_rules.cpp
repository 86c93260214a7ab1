/*
 * Decides whether uploaded turns are well formed and turns scores, times and ranks into outcomes,
 * points, months and tier entries. The functions keep no state and touch no database. An upload
 * goes through parseUploadedTurns first; its score then gives a status, and the status gives the
 * points.
 */
#include "server/duel_rules.h"

#include <array>
#include <ctime>

namespace zubrel::server {
namespace {

// One or two digits per element, no empty element.
bool hasStrictForm(std::string_view text) {
    std::size_t digits = 0;
    for (const char c : text) {
        if (c == ',') {
            if (digits == 0)
                return false;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 2) {
            ++digits;
        } else {
            return false;
        }
    }
    // Refuses empty text and a trailing comma, both of which end with no digit counted.
    return digits > 0;
}

// The smallest top tier a rank is in; 0 when none.
std::int64_t tierOf(std::int64_t rank) {
    // Ascending order makes the first match the smallest tier: rank 30 gives 50.
    for (const std::int64_t tier : std::array<std::int64_t, 3>{10, 50, 100}) {
        if (rank >= 1 && rank <= tier)
            return tier;
    }
    return 0;
}

}  // namespace

bool parseUploadedTurns(std::string_view heights, std::string_view times, RecordedTurns& out) {
    if (!hasStrictForm(heights) || !hasStrictForm(times))
        return false;
    const std::vector<int> verdicts = decodeTurnValues(heights);
    const std::vector<int> seconds = decodeTurnValues(times);
    if (verdicts.size() != seconds.size() || verdicts.size() > kMaxDuelTurns)
        return false;
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        if (verdicts[i] < 0 || verdicts[i] > 3)
            return false;
        if (i > 0 && seconds[i] < seconds[i - 1])
            return false;
        // Times "12,29,38" pass; "12,31,38" fail, because 31 is not the last.
        if (seconds[i] > (i + 1 == seconds.size() ? kLatestTurnSeconds : kDuelSeconds))
            return false;
    }
    // Written only after all checks, so a refused upload leaves out unchanged.
    out.heights = verdicts;
    out.times = seconds;
    return true;
}

std::string_view outcomeStatus(std::int64_t score, std::int64_t opponentScore) {
    if (score > opponentScore)
        return "1";
    return score == opponentScore ? "0" : "-1";
}

int outcomePoints(std::string_view status) {
    if (status == "1")
        return kWinPoints;
    return status == "0" ? kDrawPoints : kLossPoints;
}

int monthOf(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 give 202403.
    return (utc.tm_year + 1900) * 100 + utc.tm_mon + 1;
}

std::int64_t topRankReached(std::int64_t oldRank, std::int64_t newRank) {
    const std::int64_t reached = tierOf(newRank);
    if (reached == 0)
        return 0;
    const std::int64_t before = tierOf(oldRank);
    // Moving from 60 to 45 returns 45; from 45 to 40 returns 0, the tier being the same.
    return before == 0 || reached < before ? newRank : 0;
}

}  // namespace zubrel::server
