/*
 * Fills a database that has no recorded round with bot players, each with a profile and one
 * simulated round. seedRecordedRounds does it all in one transaction and calls seededTurns for
 * each bot, which plays through a glass sequence on a simulated clock. The rounds are stored in
 * the same form as uploaded ones, so they can be handed out like any other.
 */
#include "server/duel_seeding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "protocol/point_rule.h"
#include "protocol/recorded_round.h"
#include "server/duel_rules.h"
#include "server/request_checks.h"

namespace zubrel::server {
namespace {

constexpr std::array<const char*, kSeededPlayers> kNames{
    "Mila",  "Janek",  "Ottilie", "Ravi",  "Sanna", "Teodor", "Yuki",  "Amara",
    "Bruno", "Chiara", "Dmitri",  "Elif",  "Farid", "Greta",  "Hugo",  "Ines",
    "Jonas", "Kaito",  "Lena",    "Mateo", "Noor",  "Oskar",  "Priya", "Quentin"};
constexpr std::array<const char*, 12> kCountries{"DE", "FR", "US", "JP", "BR", "ES",
                                                 "IT", "GB", "CN", "KR", "TR", "IN"};

// The time a turn takes: the hold until the glass is full enough (a full glass in 1.7 s),
// the pour and the verdict's pause.
constexpr double kFullGlassSeconds = 1.7;
constexpr double kReactionSeconds = 0.6;
constexpr double kPourAndPauseSeconds = 1.4;

// A device id longer than any request may carry, so that no game can play as a bot.
std::string botUid(int index) {
    // Depends only on the index, so a given bot has the same uid on each run.
    std::string uid = "seeded-bot-" + std::to_string(index) + "-";
    uid.resize(kMaxIdBytes + 8, '~');
    return uid;
}

// Missing or non-positive sizes fall back to 0.7. Otherwise the share is kept between 0.3 and 1,
// so odd cup data cannot make a turn instant or overlong.
double fillShare(const CupData& cup) {
    if (cup.cupHeight <= 0 || cup.height <= 0)
        return 0.7;
    return std::clamp(static_cast<double>(cup.height) / cup.cupHeight, 0.3, 1.0);
}

int verdictFor(double skill, std::mt19937_64& random) {
    // Relative weights for verdicts 0 to 3; the distribution scales them, so they need not add up
    // to 1. Skill 0.5 gives 0.25, 0.35, 0.30 and 0.20.
    const std::array<double, 4> weights{skill * skill, skill * (1 - skill) + 0.1,
                                        (1 - skill) * 0.5 + 0.05, (1 - skill) * 0.4};
    return std::discrete_distribution<int>(weights.begin(), weights.end())(random);
}

}  // namespace

RecordedTurns seededTurns(const std::vector<std::vector<CupData>>& cups, int sequence, double skill,
                          std::uint64_t seed) {
    // The same cups, sequence, skill and seed repeat the same draws, in the order jitter, then
    // verdict.
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> jitter(0.0, 0.8);
    RecordedTurns turns;
    int successes = 0;
    double start = 0;
    while (start < kDuelSeconds && turns.heights.size() < kMaxDuelTurns) {
        const CupData* cup = pvpCup(cups, sequence, successes);
        const double end = start + kReactionSeconds + jitter(random) +
                           kFullGlassSeconds * (cup ? fillShare(*cup) : 0.7);
        // With the present constants a turn that starts before 30 s ends by about 33.1 s, so this
        // matters only if they grow.
        if (end > kLatestTurnSeconds)
            break;
        const int verdict = verdictFor(skill, random);
        turns.heights.push_back(verdict);
        // Rounding down keeps the times in non-decreasing order.
        turns.times.push_back(static_cast<int>(std::floor(end)));
        // The next glass is chosen by the number of successes, so a bad verdict does not advance
        // it.
        if (verdict != kVerdictBad)
            ++successes;
        start = end + kPourAndPauseSeconds;
    }
    return turns;
}

bool seedRecordedRounds(StorageConnection& db, const std::vector<std::vector<CupData>>& cups,
                        const std::set<std::string>& countries, std::int64_t nowUnixSeconds,
                        std::string& error) {
    if (cups.empty()) {
        error = "the cup data file has no glass sequence";
        return false;
    }
    // Set in advance for the failure returns below, and cleared after the commit.
    error = "cannot seed the duel opponents";
    if (!db.begin())
        return false;
    // The lock comes before the look for rounds; the other order would let two processes both find
    // none and both seed.
    const auto any = db.lockForSeeding() ? db.anyRecordedRound() : std::nullopt;
    if (!any) {
        db.rollback();
        return false;
    }
    std::mt19937_64 random(static_cast<std::uint64_t>(nowUnixSeconds));
    // When rounds already exist the loop is skipped, and the transaction still ends in a normal
    // commit.
    for (int i = 0; i < kSeededPlayers && !*any; ++i) {
        const std::string uid = botUid(i);
        const char* country = kCountries[static_cast<std::size_t>(i) % kCountries.size()];
        const ProfileUpdate profile{
            kNames[static_cast<std::size_t>(i)],
            countries.contains(country) ? country : std::string(kDefaultNationality),
            std::to_string(i % 12 + 1)};
        const int sequence = static_cast<int>(random() % cups.size());
        // Skill runs from 0.35 to 0.90 in eight steps and then repeats, so the bots differ in
        // strength.
        const RecordedTurns turns =
            seededTurns(cups, sequence, 0.35 + 0.55 * (i % 8) / 7.0, random());
        const RecordedRound round{sequence, encodeTurnValues(turns.heights, kNoTurnVerdicts),
                                  encodeTurnValues(turns.times, kNoTurnTimes)};
        const auto player = db.findOrCreatePlayer(uid);
        // The player comes first, as its gid is needed to store the round. Any failure rolls back
        // the bots added so far, so a later run starts from none.
        if (!player || !db.updateProfile(uid, profile) ||
            !db.storeRecordedRound(player->gid, round, nowUnixSeconds)) {
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        db.rollback();
        return false;
    }
    error.clear();
    return true;
}

}  // namespace zubrel::server
