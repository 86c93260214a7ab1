// The duel benchmark's helper.
//   server_bench_duels results CONFIG PORT ACCOUNTS OUT
//     asks the running server for a match for each of ACCOUNTS devices (challenge_user) and
//     writes the signed challenge_result path answering each one, one a line;
//   server_bench_duels ranks DATABASE
//     times the monthly rank of random players of this month's table, through the storage;
//   server_bench_duels lists DATABASE METHOD UID_FILE
//     times the database work of METHOD (get_user_rank, get_challenge_record) for the callers
//     named in UID_FILE, one connection, each call in its own transaction, rolled back.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "protocol/answer.h"
#include "protocol/nonce.h"
#include "protocol/point_rule.h"
#include "protocol/recorded_round.h"
#include "protocol/request_parameters.h"
#include "protocol/url_layout.h"
#include "server/duel_rules.h"
#include "server/duel_standings.h"
#include "server/game_server.h"
#include "server/methods.h"
#include "server/request_checks.h"
#include "server/server_settings.h"
#include "server/storage/storage.h"

namespace {

using namespace zubrel;

constexpr int kThreads = 8;
constexpr int kRankSamples = 2000;
constexpr std::size_t kListSamples = 2000;

// Sorts the caller's vector in place and picks by index, so it must not be empty. With 2,000
// values the median is element 1000 and the 99th percentile element 1980.
std::string percentiles(std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    char text[96];
    std::snprintf(text, sizeof text, "p50_us=%.1f p99_us=%.1f max_us=%.1f",
                  micros[micros.size() / 2], micros[micros.size() * 99 / 100], micros.back());
    return text;
}

// Builds the path with the application id, key and salt from the server's own settings file. The
// sequence is wrapped into the nonce's random range and joined with the current second, so callers
// pass different sequences for requests that one device may send within the same second.
std::string signedPath(const server::ServerSettings& settings, const std::string& uid,
                       const std::string& method, const protocol::Parameters& parameters,
                       int sequence) {
    const protocol::ServerConfig config{"", settings.appId, settings.appKey, settings.nonceSalt};
    const std::string nonce = protocol::makeNonce(sequence % protocol::kNonceRandomRange,
                                                  server::systemUnixSeconds(), settings.nonceSalt);
    return protocol::buildRequestUrl(config, {uid, "", "00000001"}, method, nonce, parameters);
}

int results(const char* configPath, int port, long accounts, const char* outPath) {
    server::ServerSettings settings;
    std::string error;
    if (!server::loadSettingsFile(configPath, settings, error)) {
        std::fprintf(stderr, "server_bench_duels: %s\n", error.c_str());
        return 1;
    }
    // One slot for each account, written by the one thread that drew its index, so no lock is
    // needed. A slot left empty marks a failed match, and the output keeps account order whichever
    // thread finishes first.
    std::vector<std::string> lines(static_cast<std::size_t>(accounts));
    std::atomic<long> next{0};
    std::atomic<long> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own client and keeps the connection alive, so requests do not
            // pay for a new connection every time.
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // The path is already encoded and signed; encoding it again would change the
            // characters the signature was made over.
            client.set_url_encode(false);
            // The shared counter hands out each index once. A thread stops at the first index
            // beyond the accounts.
            for (long i = next++; i < accounts; i = next++) {
                const std::string uid = "bench-duelist-" + std::to_string(i);
                const auto got = client.Get(signedPath(settings, uid, "challenge_user", {}, t));
                // With no response an empty body is read, so a connection failure goes through the
                // same check as a refused request.
                const protocol::Answer answer = protocol::Answer::read(got ? got->body : "");
                const protocol::JsonObject user = answer.payload("user");
                if (!answer.succeeded()) {
                    ++failures;
                    continue;
                }
                // Every device plays this same fixed round, so whether it wins or loses depends on
                // the opponent the server chose.
                const RecordedTurns turns{{0, 1, 0, 2, 0, 0}, {3, 7, 11, 15, 19, 24}};
                const int score = calculateScore(turns.heights);
                // The opponent's score is worked out from the recorded round in the answer, with
                // the same function as the player's own, so the reported outcome fits both rounds.
                const int opponent = calculateScore(
                    decodeRecordedRound(user.text("height_seq"), user.text("time_seq")).heights);
                // The opponent's uid, the cup_seq and the rank are passed back as the server gave
                // them, which ties the result to the match just made.
                const protocol::Parameters parameters = protocol::challengeResultParameters(
                    {uid, user.text("uid"), user.text("cup_seq"),
                     encodeTurnValues(turns.heights, kNoTurnVerdicts),
                     encodeTurnValues(turns.times, kNoTurnTimes), std::to_string(score),
                     std::string(server::outcomeStatus(score, opponent)), "0", user.text("rank")});
                // The offset keeps this nonce apart from the challenge's: thread 3 uses sequence 3
                // for challenge_user and 11 here, which differ within one second as long as the
                // nonce range is at least 16.
                lines[static_cast<std::size_t>(i)] =
                    signedPath(settings, uid, "challenge_result", parameters, t + kThreads);
            }
        });
    }
    // The lines are read without a lock below, so all writers must have finished first.
    for (std::thread& thread : threads)
        thread.join();
    std::ofstream out(outPath, std::ios::binary);
    for (const std::string& line : lines) {
        if (!line.empty())
            out << line << '\n';
    }
    if (failures > 0)
        std::fprintf(stderr, "server_bench_duels: %ld matches failed\n", failures.load());
    // The file is written even when some matches failed, but the exit status then tells the caller
    // that it is incomplete.
    return out && failures == 0 ? 0 : 1;
}

int ranks(const std::string& database) {
    std::string error;
    auto db = server::openStorage(database, error);
    if (!db) {
        std::fprintf(stderr, "server_bench_duels: %s\n", error.c_str());
        return 1;
    }
    // The month comes from the present time, so the database must hold players for the current
    // month to give a meaningful figure.
    const int month = server::monthOf(server::systemUnixSeconds());
    // The fixed seed draws the same players on every run over a table of the same size, which
    // keeps runs comparable.
    std::mt19937_64 random(7);
    std::vector<double> micros;
    // All samples share one transaction, rolled back at the end, so the cost of begin is not in
    // any sample.
    if (!db->begin())
        return 1;
    // A threshold of -1 counts everyone with zero points or more; a failed count becomes 0.
    const std::int64_t players = db->playersAbove(month, -1).value_or(0);
    for (int i = 0; i < kRankSamples; ++i) {
        // Draws a gid from 2 to players + 1, so 1,000 players give 2 to 1001; this fits a table
        // whose gids run on from 2 without gaps. The maximum with 1 avoids a division by zero when
        // the table is empty.
        const std::int64_t gid =
            2 + static_cast<std::int64_t>(
                    random() % static_cast<std::uint64_t>(std::max<std::int64_t>(players, 1)));
        const auto start = std::chrono::steady_clock::now();
        if (!server::monthlyRank(*db, month, gid))
            return 1;
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    db->rollback();
    std::printf("RANKS players=%lld %s\n", static_cast<long long>(players),
                percentiles(micros).c_str());
    return 0;
}

int lists(const std::string& database, const std::string& method, const char* uidPath) {
    std::string error;
    auto db = server::openStorage(database, error);
    if (!db) {
        std::fprintf(stderr, "server_bench_duels: %s\n", error.c_str());
        return 1;
    }
    // An unknown method ends the run with status 2, like wrong usage, before the uid file is
    // opened.
    const auto found = server::methodTable().find(method);
    if (found == server::methodTable().end()) {
        std::fprintf(stderr, "server_bench_duels: no method %s\n", method.c_str());
        return 2;
    }
    server::MethodContext context;
    context.clock = server::systemUnixSeconds;
    std::vector<std::string> uids;
    std::ifstream in(uidPath);
    // Takes the first 2,000 callers that are not blank lines and ignores the rest.
    for (std::string line; std::getline(in, line) && uids.size() < kListSamples;) {
        if (!line.empty())
            uids.push_back(line);
    }
    std::vector<double> micros;
    for (const std::string& uid : uids) {
        server::CheckedRequest request;
        // Only the method and the caller are filled in, so this suits methods that need no further
        // parameters.
        request.path.method = method;
        request.path.uid = uid;
        // The plan is made outside the timed span, since its work function is the part that uses
        // the database. A plan without work ends the run.
        const server::MethodPlan plan = found->second(request, context);
        if (!plan.work || !db->begin())
            return 1;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = plan.work(*db).ok;
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        // Rolled back before the result is checked, so a failed call leaves no transaction open,
        // and no call sees what an earlier one wrote.
        db->rollback();
        if (!ok)
            return 1;
    }
    // Without callers there is nothing to index in percentiles.
    if (micros.empty())
        return 1;
    std::printf("LISTS method=%s callers=%zu %s\n", method.c_str(), uids.size(),
                percentiles(micros).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The expected argc values include the program name and the mode, so "ranks DATABASE" makes 3.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "results" && argc == 6)
        return results(argv[2], std::stoi(argv[3]), std::stol(argv[4]), argv[5]);
    if (mode == "ranks" && argc == 3)
        return ranks(argv[2]);
    if (mode == "lists" && argc == 5)
        return lists(argv[2], argv[3], argv[4]);
    std::fputs(
        "usage: server_bench_duels results CONFIG PORT ACCOUNTS OUT | ranks DATABASE | "
        "lists DATABASE METHOD UID_FILE\n",
        stderr);
    return 2;
}
