/*
 * Reads and updates monthly points and turns them into ranks. Ranks are not stored here: they are
 * worked out from the number of players with more points, so adding points must also move the
 * player between the per-points counts. addDuelPoints reads, updates and reads again, and relies
 * on its caller for the transaction.
 */
#include "server/duel_standings.h"

#include "server/duel_rules.h"

namespace zubrel::server {
namespace {

std::optional<std::int64_t> rankAt(StorageConnection& db, int month, std::int64_t points) {
    const auto above = db.playersAbove(month, points);
    // Equal points share a rank: with two players above, all players on that score are third.
    return above ? std::optional<std::int64_t>(*above + 1) : std::nullopt;
}

}  // namespace

std::optional<MonthStanding> monthStanding(StorageConnection& db, std::int64_t gid,
                                           std::int64_t nowUnixSeconds) {
    MonthStanding current{monthOf(nowUnixSeconds), std::nullopt};
    bool failed = false;
    current.standing = db.standing(current.month, gid, failed);
    if (failed)
        return std::nullopt;
    return current;
}

std::optional<std::int64_t> monthlyRank(StorageConnection& db, int month, std::int64_t gid) {
    bool failed = false;
    const auto standing = db.standing(month, gid, failed);
    if (failed)
        return std::nullopt;
    // A player without a standing is ranked as if on 0 points.
    return rankAt(db, month, standing ? standing->points : 0);
}

std::optional<RankChange> addDuelPoints(StorageConnection& db, int month, std::int64_t gid,
                                        std::int64_t opponentGid, int points, bool won,
                                        std::int64_t nowMs) {
    bool failed = false;
    const std::optional<Standing> before = db.standing(month, gid, failed);
    const std::optional<Standing> opponent = db.standing(month, opponentGid, failed);
    if (failed)
        return std::nullopt;
    const std::int64_t oldPoints = before ? before->points : 0;
    const std::int64_t opponentPoints = opponent ? opponent->points : 0;
    const Standing after{oldPoints + points, (before ? before->wins : 0) + (won ? 1 : 0)};

    RankChange change;
    // Both old ranks must be read before the counts change below.
    const auto rankBefore = rankAt(db, month, oldPoints);
    const auto opponentBefore = rankAt(db, month, opponentPoints);
    if (!rankBefore || !opponentBefore)
        return std::nullopt;
    // Going from 6 to 9 points takes one from the count at 6 and adds one at 9. A loss changes
    // neither, except in a player's first duel of the month, which adds one at 0.
    if (before && before->points != after.points && !db.addToPointsCount(month, before->points, -1))
        return std::nullopt;
    if ((!before || before->points != after.points) && !db.addToPointsCount(month, after.points, 1))
        return std::nullopt;
    if (!db.storeStanding(month, gid, after, nowMs))
        return std::nullopt;
    const auto rankAfter = rankAt(db, month, after.points);
    // The opponent's points stay the same, but its rank falls by one if the uploader has just
    // passed it.
    const auto opponentAfter = rankAt(db, month, opponentPoints);
    if (!rankAfter || !opponentAfter)
        return std::nullopt;
    change.rankBefore = *rankBefore;
    change.rankAfter = *rankAfter;
    change.opponentRankBefore = *opponentBefore;
    change.opponentRankAfter = *opponentAfter;
    change.wins = after.wins;
    return change;
}

}  // namespace zubrel::server
