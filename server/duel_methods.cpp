/*
 * Turns the four duel requests into plans, and runs those plans against the database. A plan
 * function checks what it can from the request alone; it either refuses there or returns a job
 * that does the rest once it gets a connection. The three jobs that look for an opponent end in
 * handOut, which stores a match for the caller and sends the opponent's round. A result job then
 * has to agree with that stored match before it changes any standing. Jobs copy the request but
 * hold the context by reference, so the context must outlive them.
 */
#include "server/duel_methods.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <random>

#include "protocol/answer.h"
#include "protocol/decimal_text.h"
#include "protocol/digest.h"
#include "protocol/point_rule.h"
#include "protocol/signature.h"
#include "server/duel_rules.h"
#include "server/duel_standings.h"
#include "server/log.h"

namespace zubrel::server {
namespace {

// How many players on each side of the caller's place a random opponent is drawn from.
constexpr int kNearbyPlayers = 8;
// Size passed to the fallback search in randomOpponent, which runs when the search around the
// caller's points finds nobody.
constexpr int kRecentPlayers = 16;

// One engine per thread, seeded on the thread's first use, so concurrent jobs draw numbers without
// a lock.
std::mt19937_64& randomEngine() {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

// Both ends are included, and low must not be above high: the standard distribution requires that.
std::int64_t randomBetween(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(randomEngine());
}

// A refusal at planning time carries an empty job, so no database work hangs on it.
MethodPlan refuse(ErrorCode code) {
    return MethodPlan{code, {}};
}

// A refusal found while the job runs. Its flag is true, as for a success; here false is kept for
// kFailed, so a refused player and a failed database stay distinct.
JobOutcome refusedInDatabase(std::string_view method, std::string_view uid, ErrorCode code) {
    logLine("refused " + std::string(method) + " from player " + playerTag(uid) + ": " +
            std::string(errorMessage(code)));
    return JobOutcome{errorBody(code), true};
}

// The outcome of a database failure: no body, and false. Jobs return it as soon as a storage call
// reports failure.
const JobOutcome kFailed{"", false};

// Rejects unknown names but does not notice absent ones, so the planners check for missing
// parameters separately.
bool onlyParameters(const protocol::Parameters& parameters,
                    std::initializer_list<std::string_view> allowed) {
    return std::all_of(parameters.begin(), parameters.end(), [&](const auto& entry) {
        return std::find(allowed.begin(), allowed.end(), entry.first) != allowed.end();
    });
}

// 1 to `maxDigits` decimal digits, as a number.
std::optional<std::int64_t> digitsValue(std::string_view text, std::size_t maxDigits) {
    // The length limit also keeps the sum below from overflowing, as long as maxDigits is at most
    // 18. Signs, blanks and empty text give no value; leading zeros are accepted, so "042" gives
    // 42.
    if (text.empty() || text.size() > maxDigits ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// Limits a friend code and, in planChallengeResult, the cup sequence number too.
constexpr std::size_t kGidDigits = 8;
// Must equal the number of names planChallengeResult allows, because that method detects a missing
// parameter by the count alone.
constexpr std::size_t kResultParameterCount = 9;
// The longest run of nines that fits is 18 digits; a 19-digit number can exceed a signed 64-bit
// integer.
constexpr std::size_t kRecordIdDigits = 18;

// The name is only referenced, so it must outlive the object; the calls here pass string literals.
// The value is copied into the allocator with its explicit size, so a temporary string may be
// passed.
void addText(rapidjson::Value& object, const char* name, const std::string& value,
             rapidjson::Document::AllocatorType& allocator) {
    object.AddMember(
        rapidjson::StringRef(name),
        rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), allocator),
        allocator);
}

// Hands the opponent's newest round to the caller, as the match the caller's next result
// must answer.
JobOutcome handOut(StorageConnection& db, std::string_view method, const PlayerRecord& caller,
                   std::int64_t opponentGid, bool ranked, bool withId,
                   const MethodContext& context) {
    // Lookups return nothing both for a missing row and for a failed query. This flag tells the
    // two apart, so it is tested before the result.
    bool failed = false;
    const auto opponent = db.findPlayerByGid(opponentGid, failed);
    if (failed)
        return kFailed;
    if (!opponent)
        return refusedInDatabase(method, caller.uid, ErrorCode::NoSuchPlayer);
    const auto round = db.recordedRound(opponentGid, failed);
    if (failed)
        return kFailed;
    // The stored sequence number must exist in the cup data now in use, since the caller has to
    // play the same sequence. With 20 sequences, 0 to 19 pass and 20 is refused.
    if (!round || round->cupSeq < 0 || round->cupSeq >= context.cupSequences) {
        return refusedInDatabase(method, caller.uid, ErrorCode::NoRecordedRound);
    }
    // Read once, so that the month used for the rank and the time stored in the match come from
    // the same moment.
    const std::int64_t now = context.clock();
    const auto rank = monthlyRank(db, monthOf(now), opponentGid);
    // Computed from the stored verdicts and kept in the match. The caller's result is judged
    // against this score even if the opponent records a newer round in the meantime.
    const int score = calculateScore(decodeRecordedRound(round->heights, round->times).heights);
    // The match is stored before the reply is built, so a caller is not sent a round it could not
    // answer. The final false marks the match as not answered yet.
    if (!rank || !db.handMatch(caller.gid, HandedMatch{opponentGid, round->cupSeq, score, ranked,
                                                       now, false})) {
        return kFailed;
    }
    rapidjson::Document user(rapidjson::kObjectType);
    auto& allocator = user.GetAllocator();
    // Carries the same friend code as "uid"; targeted and social duels ask for it, random ones do
    // not.
    if (withId)
        addText(user, "id", friendCode(opponentGid), allocator);
    addText(user, "uid", friendCode(opponentGid), allocator);
    addText(user, "name", opponent->name, allocator);
    addText(user, "rank", std::to_string(*rank), allocator);
    addText(user, "nationality", opponent->nationality, allocator);
    addText(user, "icon", opponent->icon, allocator);
    addText(user, "cup_seq", std::to_string(round->cupSeq), allocator);
    addText(user, "height_seq", round->heights, allocator);
    addText(user, "time_seq", round->times, allocator);
    return JobOutcome{protocol::successEnvelope("user", &user), true};
}

// The caller's player, with the publisher-platform id its request carries.
std::optional<PlayerRecord> callerOf(StorageConnection& db, const CheckedRequest& request) {
    // An unknown uid gets a player here, so the jobs need no separate registration step. A request
    // without a jmid leaves the stored one as it is.
    auto caller = db.findOrCreatePlayer(request.path.uid);
    if (!caller || (!request.path.jmid.empty() && !db.setJmid(caller->gid, request.path.jmid)))
        return std::nullopt;
    return caller;
}

// Looks for opponents around the caller's points this month, then falls back to a second search,
// and draws one of the results evenly. The pivot for ties is drawn up to twice the caller's gid
// plus 64, capped at kLastGid: gid 10 gives an upper end of 84 if the cap is higher.
JobOutcome randomOpponent(StorageConnection& db, const CheckedRequest& request,
                          const MethodContext& context) {
    const auto caller = callerOf(db, request);
    // A missing caller also leaves this empty, so the single test below covers both failures and
    // makes the later uses of caller valid.
    const auto current = caller ? monthStanding(db, caller->gid, context.clock()) : std::nullopt;
    if (!current)
        return kFailed;
    const int month = current->month;
    const auto& standing = current->standing;
    // Players of equal points are taken from a random place among them, so that they all meet.
    const std::int64_t pivot = randomBetween(kFirstGid, std::min(kLastGid, caller->gid * 2 + 64));
    std::vector<std::int64_t> candidates;
    // A player without a duel this month is placed at 0 points, the same value the rank
    // calculation uses.
    if (!db.playersNear(month, standing ? standing->points : 0, pivot, caller->gid,
                        context.cupSequences, kNearbyPlayers, candidates)) {
        return kFailed;
    }
    // Runs only when the first search succeeded but found nobody; a failure has already returned.
    if (candidates.empty() &&
        !db.recentRoundOwners(caller->gid, context.cupSequences, kRecentPlayers, candidates)) {
        return kFailed;
    }
    if (candidates.empty())
        return refusedInDatabase(request.path.method, request.path.uid, ErrorCode::NoOpponent);
    // randomBetween includes its upper end, hence the minus 1. The empty list was refused above,
    // so the range is valid.
    const std::int64_t opponent = candidates[static_cast<std::size_t>(
        randomBetween(0, static_cast<std::int64_t>(candidates.size()) - 1))];
    // Random duels count for the monthly standings: the first flag is ranked, the second is
    // withId.
    return handOut(db, request.path.method, *caller, opponent, true, false, context);
}

// Accepts two kinds of target. "h57" means challenge record 57 and starts a ranked duel against
// its challenger; plain digits such as "1234" are a player's gid and start an unranked friend
// duel.
JobOutcome targetedOpponent(StorageConnection& db, const CheckedRequest& request,
                            const MethodContext& context, std::string_view target) {
    const auto caller = callerOf(db, request);
    if (!caller)
        return kFailed;
    const std::string_view method = request.path.method;
    bool failed = false;
    if (!target.empty() && target.front() == kHitBackPrefix) {
        const auto id = digitsValue(target.substr(1), kRecordIdDigits);
        // A malformed id skips the query and leaves the flag false, so it ends as NoSuchPlayer and
        // not as a database failure.
        const auto record = id ? db.challengeRecord(*id, failed) : std::nullopt;
        if (failed)
            return kFailed;
        // A token works only for the player who owns the record. A foreign one gets the same
        // answer as a nonexistent one.
        if (!record || record->ownerGid != caller->gid)
            return refusedInDatabase(method, caller->uid, ErrorCode::NoSuchPlayer);
        return handOut(db, method, *caller, record->challengerGid, true, true, context);
    }
    const auto gid = digitsValue(target, kGidDigits);
    if (!gid)
        return refusedInDatabase(method, caller->uid, ErrorCode::NoSuchPlayer);
    // Without this check a caller could be handed its own recorded round as a friend duel.
    if (*gid == caller->gid)
        return refusedInDatabase(method, caller->uid, ErrorCode::OwnCode);
    return handOut(db, method, *caller, *gid, false, true, context);
}

// Finds the friend by social id instead of by code, then continues like a friend duel: unranked,
// and not against the caller itself.
JobOutcome socialOpponent(StorageConnection& db, const CheckedRequest& request,
                          const MethodContext& context, std::string_view jmid) {
    const auto caller = callerOf(db, request);
    if (!caller)
        return kFailed;
    bool failed = false;
    const auto gid = db.gidByJmid(jmid, failed);
    if (failed)
        return kFailed;
    if (!gid)
        return refusedInDatabase(request.path.method, caller->uid, ErrorCode::NoSuchPlayer);
    if (*gid == caller->gid)
        return refusedInDatabase(request.path.method, caller->uid, ErrorCode::OwnCode);
    return handOut(db, request.path.method, *caller, *gid, false, true, context);
}

// A checked upload, ready to be matched against the handed match.
struct Upload {
    // The opponent and sequence are what the upload claims; answerMatch compares them with the
    // stored match.
    std::int64_t opponentGid = 0;
    std::int64_t cupSeq = 0;
    RecordedTurns turns;
    // Calculated from the verdicts, not taken from the request.
    int score = 0;
    // One of "1", "0" or "-1", checked before the job is made.
    std::string status;
};

// Numbers are sent as decimal text. A positive rank_add means a climb: moving from rank 12 to 9
// gives 3.
std::string resultData(std::int64_t rank1, std::int64_t rankAdd1, std::int64_t rank2,
                       std::int64_t rankAdd2, std::int64_t topRank, std::int64_t wins) {
    rapidjson::Document data(rapidjson::kObjectType);
    auto& allocator = data.GetAllocator();
    addText(data, "rank1", std::to_string(rank1), allocator);
    addText(data, "rank_add1", std::to_string(rankAdd1), allocator);
    addText(data, "rank2", std::to_string(rank2), allocator);
    addText(data, "rank_add2", std::to_string(rankAdd2), allocator);
    addText(data, "top_rank", std::to_string(topRank), allocator);
    addText(data, "win_times", std::to_string(wins), allocator);
    return protocol::successEnvelope("data", &data);
}

// Settles a duel in a fixed order: compare the upload with the handed match, claim the match,
// store the caller's round, then update the standings. The comparisons come first, so an upload
// that does not fit leaves the match open for a correct one.
JobOutcome answerMatch(StorageConnection& db, const CheckedRequest& request,
                       const MethodContext& context, const Upload& upload) {
    const std::string_view method = request.path.method;
    const auto caller = callerOf(db, request);
    if (!caller)
        return kFailed;
    bool failed = false;
    const auto match = db.handedMatch(caller->gid, failed);
    if (failed)
        return kFailed;
    // Also decides the month the points go to: a match handed out just before midnight UTC at
    // month's end and answered after it counts for the new month.
    const std::int64_t now = context.clock();
    // An answer after exactly 600 seconds is still accepted, one after 601 is not. A clock that
    // now reads earlier than the hand-out time is refused too.
    if (!match || match->answered || now - match->handedAt > kMatchLifetimeSeconds ||
        now < match->handedAt) {
        return refusedInDatabase(method, caller->uid, ErrorCode::NoMatchToAnswer);
    }
    if (match->opponentGid != upload.opponentGid)
        return refusedInDatabase(method, caller->uid, ErrorCode::WrongOpponent);
    if (match->cupSeq != upload.cupSeq)
        return refusedInDatabase(method, caller->uid, ErrorCode::WrongCupSequence);
    // The claimed status must follow from the two scores: 12 against a handed 10 is only accepted
    // with "1".
    if (outcomeStatus(upload.score, match->opponentScore) != upload.status) {
        return refusedInDatabase(method, caller->uid, ErrorCode::WrongOutcome);
    }

    // Claimed before anything is read for the standings: a second upload of the same match
    // on another connection waits here and then finds it answered (or replaced).
    const auto claimed = db.markMatchAnswered(caller->gid, *match);
    // An empty result is a database failure; a false one means the match was no longer there to
    // claim, which is a refusal.
    if (!claimed)
        return kFailed;
    if (!*claimed)
        return refusedInDatabase(method, caller->uid, ErrorCode::NoMatchToAnswer);
    // Built from the parsed turns, not from the uploaded text. It is stored for friend duels as
    // well as ranked ones, and is what handOut later gives to players who meet this caller.
    const RecordedRound round{upload.cupSeq,
                              encodeTurnValues(upload.turns.heights, kNoTurnVerdicts),
                              encodeTurnValues(upload.turns.times, kNoTurnTimes)};
    if (!db.storeRecordedRound(caller->gid, round, now))
        return kFailed;
    const int month = monthOf(now);
    if (!match->ranked) {
        // A friend duel moves nobody.
        const auto rank1 = monthlyRank(db, month, caller->gid);
        const auto rank2 = monthlyRank(db, month, match->opponentGid);
        // Needed only for the win count in the reply; a player without a standing this month has 0
        // wins.
        const auto standing = db.standing(month, caller->gid, failed);
        if (!rank1 || !rank2 || failed)
            return kFailed;
        return JobOutcome{resultData(*rank1, 0, *rank2, 0, 0, standing ? standing->wins : 0), true};
    }
    const bool won = upload.status == "1";
    // The standing takes its time in milliseconds, while the clock gives seconds.
    const auto change = addDuelPoints(db, month, caller->gid, match->opponentGid,
                                      outcomePoints(upload.status), won, now * 1000);
    if (!change)
        return kFailed;
    // Rank numbers grow as a player falls, so an opponent pushed from 5 to 6 has a drop of 1. The
    // reply negates it to -1, to match the sign of the caller's own change.
    const std::int64_t opponentDrop = change->opponentRankAfter - change->opponentRankBefore;
    // Only a win leaves a record. It belongs to the beaten opponent and names the caller as
    // challenger, which is how a hit-back token leads back to this caller.
    if (won && !db.storeChallengeRecord(ChallengeRecord{match->opponentGid, caller->gid}, now,
                                        opponentDrop)) {
        return kFailed;
    }
    return JobOutcome{
        resultData(change->rankAfter, change->rankBefore - change->rankAfter,
                   change->opponentRankAfter, -opponentDrop,
                   topRankReached(change->rankBefore, change->rankAfter), change->wins),
        true};
}

// Returns nothing for an absent name but an empty string for a name sent without a value, so
// planners can treat the two differently.
std::optional<std::string> parameter(const protocol::Parameters& parameters,
                                     std::string_view name) {
    const auto found = parameters.find(std::string(name));
    return found == parameters.end() ? std::nullopt : std::optional<std::string>(found->second);
}

}  // namespace

// Takes no method parameters of its own, so any that is present is refused. The opponent is picked
// when the job runs, not here.
MethodPlan planChallengeUser(const CheckedRequest& request, const MethodContext& context) {
    if (!request.path.parameters.empty())
        return refuse(ErrorCode::UnknownParameter);
    return MethodPlan{ErrorCode::None, [request, &context](StorageConnection& db) {
                          return randomOpponent(db, request, context);
                      }};
}

MethodPlan planChallengeUserUid(const CheckedRequest& request, const MethodContext& context) {
    const protocol::Parameters& parameters = request.path.parameters;
    if (!onlyParameters(parameters, {"uid2"}))
        return refuse(ErrorCode::UnknownParameter);
    // An empty uid2 passes here, since it is present; targetedOpponent then refuses it as no
    // player.
    const auto target = parameter(parameters, "uid2");
    if (!target)
        return refuse(ErrorCode::MissingParameter);
    return MethodPlan{ErrorCode::None,
                      [request, &context, target = *target](StorageConnection& db) {
                          return targetedOpponent(db, request, context, target);
                      }};
}

MethodPlan planChallengeUserJmid(const CheckedRequest& request, const MethodContext& context) {
    const protocol::Parameters& parameters = request.path.parameters;
    // The social name and picture only describe the friend on the caller's screen: never stored.
    if (!onlyParameters(parameters, {"fbname", "fbpic", "jmid2"}))
        return refuse(ErrorCode::UnknownParameter);
    const auto jmid = parameter(parameters, "jmid2");
    if (!jmid)
        return refuse(ErrorCode::MissingParameter);
    // An empty social id can name nobody, so it is refused without a database lookup.
    if (jmid->empty())
        return refuse(ErrorCode::NoSuchPlayer);
    return MethodPlan{ErrorCode::None, [request, &context, jmid = *jmid](StorageConnection& db) {
                          return socialOpponent(db, request, context, jmid);
                      }};
}

// Checks the upload's form, score, status and digest without a database. Whether it fits the
// handed match is left to answerMatch.
MethodPlan planChallengeResult(const CheckedRequest& request, const MethodContext& context) {
    const protocol::Parameters& parameters = request.path.parameters;
    if (!onlyParameters(parameters, {"cup_sequence", "cups_height", "height_sequence", "rank1",
                                     "rank2", "srt", "status", "time_sequence", "uid2"})) {
        return refuse(ErrorCode::UnknownParameter);
    }
    // With unknown names already refused, the full count means that all nine are present, so the
    // at() calls below cannot throw.
    if (parameters.size() != kResultParameterCount)
        return refuse(ErrorCode::MissingParameter);
    const std::string& uid2 = parameters.at("uid2");
    const std::string& cupSequence = parameters.at("cup_sequence");
    const std::string& heights = parameters.at("height_sequence");
    const std::string& times = parameters.at("time_sequence");
    const std::string& cupsHeight = parameters.at("cups_height");
    const std::string& status = parameters.at("status");

    Upload upload;
    if (!parseUploadedTurns(heights, times, upload.turns))
        return refuse(ErrorCode::InvalidTurns);
    // The score is the point rule's over the verdicts; "rank1" and "rank2" are the game's view
    // only.
    upload.score = calculateScore(upload.turns.heights);
    // Compared as text, so the number must be written exactly as toDecimal writes it.
    if (cupsHeight != toDecimal(upload.score))
        return refuse(ErrorCode::WrongScore);
    // Needed because outcomePoints treats any other text as a loss instead of rejecting it.
    if (status != "1" && status != "0" && status != "-1")
        return refuse(ErrorCode::WrongOutcome);
    // Uses the parameters as received, before the numbers are parsed, so the digest covers the
    // very characters that were sent.
    const std::string check = protocol::resultCheck(
        {request.path.uid, uid2, status, cupSequence, times, heights, cupsHeight});
    if (!protocol::equalInConstantTime(parameters.at("srt"), check))
        return refuse(ErrorCode::WrongResultCheck);
    // Only the form is checked here; a well-formed number that is not the handed opponent is
    // refused in answerMatch.
    const auto opponent = digitsValue(uid2, kGidDigits);
    if (!opponent)
        return refuse(ErrorCode::WrongOpponent);
    const auto cupSeq = digitsValue(cupSequence, kGidDigits);
    if (!cupSeq)
        return refuse(ErrorCode::WrongCupSequence);
    upload.opponentGid = *opponent;
    upload.cupSeq = *cupSeq;
    upload.status = status;
    // The upload is moved into the job, which therefore owns its turns after this function
    // returns.
    return MethodPlan{ErrorCode::None,
                      [request, &context, upload = std::move(upload)](StorageConnection& db) {
                          return answerMatch(db, request, context, upload);
                      }};
}

}  // namespace zubrel::server
