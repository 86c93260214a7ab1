/*
 * Builds the plans that read and change the caller's own profile. Each plan function checks the
 * request's parameters first and answers a bad one with an error code and an empty job, so no
 * database work is planned for it. A good request gives ErrorCode::None and a job that later
 * receives a storage connection, finds or creates the player and reports success in the flag of
 * its JobOutcome. The job owns copies of the request's values, but get_user's job holds the
 * context by reference, so the context must outlive it.
 */
#include "server/profile_methods.h"

#include <rapidjson/document.h>

#include "protocol/answer.h"
#include "server/duel_rules.h"
#include "server/duel_standings.h"
#include "server/profile_rules.h"

namespace zubrel::server {
namespace {

// Tells only that no foreign name is present: an allowed name that is absent still passes, and so
// does an empty set. Required names need their own check.
bool onlyParameters(const protocol::Parameters& parameters,
                    std::initializer_list<std::string_view> allowed) {
    for (const auto& entry : parameters) {
        if (std::find(allowed.begin(), allowed.end(), entry.first) == allowed.end())
            return false;
    }
    return true;
}

// Every member is a string, numbers included: the game reads them as texts.
std::string userAnswer(const PlayerRecord& player) {
    rapidjson::Document data(rapidjson::kObjectType);
    auto& allocator = data.GetAllocator();
    // StringRef keeps only a pointer to the name, so names must be literals. The value is copied
    // into the document's allocator, which is why temporaries such as std::to_string results may
    // be passed.
    const auto add = [&](const char* name, const std::string& value) {
        data.AddMember(rapidjson::StringRef(name),
                       rapidjson::Value(value.c_str(),
                                        static_cast<rapidjson::SizeType>(value.size()), allocator),
                       allocator);
    };
    add("id", friendCode(player.gid));
    add("uid", player.uid);
    add("name", player.name);
    add("rank", std::to_string(player.rank));
    add("nationality", player.nationality);
    add("icon", player.icon);
    add("cup_seq", std::to_string(player.cupSeq));
    return protocol::successEnvelope("data", &data);
}

}  // namespace

MethodPlan planGetUser(const CheckedRequest& request, const MethodContext& context) {
    if (!request.path.parameters.empty())
        return MethodPlan{ErrorCode::UnknownParameter, {}};
    return MethodPlan{ErrorCode::None, [uid = request.path.uid, &context](StorageConnection& db) {
                          auto player = db.findOrCreatePlayer(uid);
                          // The rank is this month's duel rank.
                          const auto rank =
                              player ? monthlyRank(db, monthOf(context.clock()), player->gid)
                                     : std::nullopt;
                          // The rank is empty when the player could not be had and when the rank
                          // lookup failed, so this one test also guards the uses of player below.
                          if (!rank)
                              return JobOutcome{"", false};
                          // Only the record for this answer gets the rank; no profile update is
                          // issued here.
                          player->rank = *rank;
                          return JobOutcome{userAnswer(*player), true};
                      }};
}

// The first failing check decides the error code: unknown parameter, missing parameter, name,
// nationality, then icon.
MethodPlan planUpdateUser(const CheckedRequest& request, const MethodContext& context) {
    const protocol::Parameters& parameters = request.path.parameters;
    if (!onlyParameters(parameters, {"icon", "name", "nationality"}))
        return MethodPlan{ErrorCode::UnknownParameter, {}};
    const auto name = parameters.find("name");
    const auto nationality = parameters.find("nationality");
    // Both are required even when the caller changes just one of them; only the icon may be left
    // out.
    if (name == parameters.end() || nationality == parameters.end())
        return MethodPlan{ErrorCode::MissingParameter, {}};
    if (!isValidName(name->second))
        return MethodPlan{ErrorCode::InvalidName, {}};
    if (!isValidNationality(nationality->second, context.countries))
        return MethodPlan{ErrorCode::InvalidNationality, {}};
    // The icon starts as nullopt, which means the request carried none, as distinct from the valid
    // icon "0".
    ProfileUpdate update{name->second, nationality->second, std::nullopt};
    if (const auto icon = parameters.find("icon"); icon != parameters.end()) {
        if (!isValidIcon(icon->second, context.pictureHosts))
            return MethodPlan{ErrorCode::InvalidIcon, {}};
        update.icon = icon->second;
    }
    return MethodPlan{ErrorCode::None,
                      [uid = request.path.uid, update = std::move(update)](StorageConnection& db) {
                          // The first signed request of a device creates its player, update_user
                          // too.
                          if (!db.findOrCreatePlayer(uid) || !db.updateProfile(uid, update))
                              return JobOutcome{"", false};
                          return JobOutcome{protocol::successEnvelope(), true};
                      }};
}

}  // namespace zubrel::server
