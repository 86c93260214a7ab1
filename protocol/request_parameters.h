// The parameter maps of the requests whose values need more than one rule: every value
// URL-encoded exactly once, check values computed on the raw values first.
#pragma once

#include <string>
#include <string_view>

#include "protocol/url_layout.h"

namespace zubrel::protocol {

// update_user: "name", "nationality" and, only when the player has one, "icon".
Parameters updateUserParameters(std::string_view name, std::string_view nationality,
                                std::string_view icon);

// The raw values of a duel result as the round produced them.
struct ChallengeResult {
    std::string uid;             // the player's device id (signs "srt" only; not sent)
    std::string uid2;            // the opponent's public id
    std::string cupSequence;     // the opponent's "cup_seq"
    std::string heightSequence;  // the player's verdicts, "3" when none
    std::string timeSequence;    // the player's turn times, "31" when none
    std::string cupsHeight;      // the player's score
    std::string status;          // "1" win, "0" draw, "-1" loss
    std::string rank1;           // the player's rank, "0" when none
    std::string rank2;           // the opponent's rank
};

// challenge_result: the nine parameters, "srt" over the raw values.
Parameters challengeResultParameters(const ChallengeResult& result);

}  // namespace zubrel::protocol
