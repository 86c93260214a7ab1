// What the bot prints of one duel: the opponent, both records, the outcome and what the
// server answered.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "content/game_state/person.h"
#include "online/challenge_messages.h"
#include "online/server_answer.h"

namespace desktop {

// A request that did not succeed: "http" (no answer), "unreadable" or "envelope" (the
// server's error, with its code when the bot saw it, and its message).
struct RequestFailure {
    std::string kind;
    int error = 0;
    std::string msg;
};

// The failure an answer reports; empty on success.
std::optional<RequestFailure> failureOf(const zubrel::ServerAnswer& answer);

struct DuelReport {
    int number = 0;
    // The bot's own public id, as the login answered it.
    std::string playerId;
    // Set when no opponent was found: nothing else was played.
    std::optional<RequestFailure> matchFailure;
    zubrel::Person opponent;
    std::vector<int> verdicts;
    std::vector<float> times;
    int score = 0;
    int opponentScore = 0;
    std::optional<RequestFailure> uploadFailure;
    // The answer's "data" members as the server sent them (absent ones left out).
    std::vector<std::pair<std::string, std::string>> ranks;
    double simulatedSeconds = 0;
};

// "win", "draw" or "lose", as the result panel shows it.
const char* duelOutcome(int score, int opponentScore);

// The "data" members of a challenge_result answer the bot prints.
std::vector<std::pair<std::string, std::string>> rankMembers(const zubrel::ServerAnswer& answer);

// One line: JSON with `json`, otherwise "duel ..." with the main values.
void printDuel(std::FILE* out, bool json, const DuelReport& duel);

// One line of the challenge records the player holds, newest first, and whether the menu's
// badge showed unread ones.
void printRecords(std::FILE* out, bool json, const std::string& playerId, bool badge,
                  const std::vector<zubrel::Message>& records);

}  // namespace desktop
