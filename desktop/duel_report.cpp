/*
 * Turns one duel, or the list of challenge records, into a single output line, as a JSON object
 * written through rapidjson or as plain key=value text. failureOf and rankMembers work earlier on:
 * they reduce a server answer to the pieces a DuelReport holds. printDuel and printRecords then
 * choose the format, and printLine sends the finished line out. In both formats a failed match
 * cuts the line short, and a failed upload takes the place of the server's ranks. Nothing is kept
 * between calls.
 */
#include "desktop/duel_report.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <initializer_list>
#include <utility>

namespace desktop {
namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The members a challenge_result answer's "data" carries.
constexpr const char* kRankMembers[] = {"rank1",     "rank_add1", "rank2",
                                        "rank_add2", "top_rank",  "win_times"};

// Writes a key first, so the writer has to be inside an open object. A failure without a code
// comes out as {"kind":"http","msg":"..."}: error 0 means that no code is known, and the member is
// left out.
void writeFailure(JsonWriter& json, const char* key, const RequestFailure& failure) {
    json.Key(key);
    json.StartObject();
    json.Key("kind");
    json.String(failure.kind.c_str());
    // The matchmaking screen shows the server's message, not its code.
    if (failure.error != 0) {
        json.Key("error");
        json.Int(failure.error);
    }
    json.Key("msg");
    json.String(failure.msg.c_str());
    json.EndObject();
}

// Serves the int verdicts and the float times alike. An empty vector still gives its key, with []
// as the value.
template <typename Number>
void writeWholeNumbers(JsonWriter& json, const char* key, const std::vector<Number>& numbers) {
    json.Key(key);
    json.StartArray();
    for (const Number number : numbers) {
        // The cast drops the fraction and does not round: 7.9 seconds is written as 7.
        json.Int(static_cast<int>(number));
    }
    json.EndArray();
}

// Takes pointers so that no text is copied; each must be non-null and its string must outlive the
// call. Members come out in the order of the list.
void writeTexts(JsonWriter& json,
                std::initializer_list<std::pair<const char*, const std::string*>> members) {
    for (const auto& [key, value] : members) {
        json.Key(key);
        json.String(value->c_str());
    }
}

// The opponent's record uses the same keys, "verdicts" and "times", as the bot's own, so it needs
// an object of its own to keep the two apart. Its verdicts come from the field called heights.
void writeOpponent(JsonWriter& json, const zubrel::Person& opponent) {
    json.Key("opponent");
    json.StartObject();
    writeTexts(json, {{"uid", &opponent.uid},
                      {"name", &opponent.name},
                      {"nationality", &opponent.nationality},
                      {"rank", &opponent.rank},
                      {"cupSeq", &opponent.cupSeq}});
    writeWholeNumbers(json, "verdicts", opponent.heights);
    writeWholeNumbers(json, "times", opponent.times);
    json.EndObject();
}

std::string jsonLine(const DuelReport& duel) {
    rapidjson::StringBuffer text;
    JsonWriter json(text);
    json.StartObject();
    json.Key("duel");
    json.Int(duel.number);
    json.Key("playerId");
    json.String(duel.playerId.c_str());
    // Has to return before the scores: they still hold their defaults here, and 0 against 0 would
    // be printed as a draw.
    if (duel.matchFailure) {
        writeFailure(json, "matchError", *duel.matchFailure);
        json.EndObject();
        return text.GetString();
    }
    writeOpponent(json, duel.opponent);
    writeWholeNumbers(json, "verdicts", duel.verdicts);
    // Whole seconds, as the upload sends them.
    writeWholeNumbers(json, "times", duel.times);
    json.Key("score");
    json.Int(duel.score);
    json.Key("opponentScore");
    json.Int(duel.opponentScore);
    json.Key("outcome");
    json.String(duelOutcome(duel.score, duel.opponentScore));
    // A played duel carries either "uploadError" or "server", never both. A successful upload
    // whose answer held none of the rank members gives an empty "server" object.
    if (duel.uploadFailure) {
        writeFailure(json, "uploadError", *duel.uploadFailure);
    } else {
        json.Key("server");
        json.StartObject();
        for (const auto& [key, value] : duel.ranks) {
            json.Key(key.c_str());
            json.String(value.c_str());
        }
        json.EndObject();
    }
    json.Key("simulatedSeconds");
    json.Double(duel.simulatedSeconds);
    json.EndObject();
    return text.GetString();
}

// Gives lines such as "duel 3 opponent=Ola score=5 opponent_score=4 outcome=win rank1=12". The
// player id, the verdicts, the times and a failure's numeric code appear in the JSON form only.
std::string textLine(const DuelReport& duel) {
    std::string line = "duel " + std::to_string(duel.number);
    if (duel.matchFailure) {
        return line + " match_error=" + duel.matchFailure->kind + " msg=" + duel.matchFailure->msg;
    }
    line += " opponent=" + duel.opponent.name + " score=" + std::to_string(duel.score) +
            " opponent_score=" + std::to_string(duel.opponentScore) +
            " outcome=" + duelOutcome(duel.score, duel.opponentScore);
    if (duel.uploadFailure) {
        return line + " upload_error=" + duel.uploadFailure->kind +
               " msg=" + duel.uploadFailure->msg;
    }
    for (const auto& [key, value] : duel.ranks) {
        line += " " + key + "=" + value;
    }
    return line;
}

// The line is an argument and not the format, so a percent sign in a player's name prints as it
// is. The flush hands each line on at once even when the output is a pipe or a file, which stdio
// would otherwise hold back until its buffer fills.
void printLine(std::FILE* out, const std::string& line) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

}  // namespace

std::optional<RequestFailure> failureOf(const zubrel::ServerAnswer& answer) {
    switch (answer.outcome()) {
        case zubrel::AnswerOutcome::Success:
            return std::nullopt;
        case zubrel::AnswerOutcome::NoAnswer:
            return RequestFailure{"http", 0, answer.errorBuffer()};
        case zubrel::AnswerOutcome::Unreadable:
            return RequestFailure{"unreadable", 0, zubrel::kParseErrorText};
        case zubrel::AnswerOutcome::ServerError:
            // Leaves the switch for the return below, the one result that carries the server's own
            // code and message. The other failures have code 0, which writeFailure leaves out.
            break;
    }
    return RequestFailure{"envelope", answer.error(), answer.msg()};
}

// Seen from the side of the first score: 5 against 4 is "win", 4 against 4 "draw", 3 against 4
// "lose". Swapping the arguments swaps the winner.
const char* duelOutcome(int score, int opponentScore) {
    return score > opponentScore ? "win" : score == opponentScore ? "draw" : "lose";
}

// The result follows the order of kRankMembers, whatever order the server used, so the printed
// lines keep one column order.
std::vector<std::pair<std::string, std::string>> rankMembers(const zubrel::ServerAnswer& answer) {
    const zubrel::protocol::JsonObject data = answer.payload("data");
    std::vector<std::pair<std::string, std::string>> members;
    for (const char* key : kRankMembers) {
        if (const auto value = data.textIfPresent(key)) {
            members.emplace_back(key, *value);
        }
    }
    return members;
}

void printDuel(std::FILE* out, bool json, const DuelReport& duel) {
    printLine(out, json ? jsonLine(duel) : textLine(duel));
}

// The text form reads like "records 2 badge=lit 7:Ola 8:Kim" and leaves out the player id. The
// records are printed in the order given, without sorting; with none, the text says "records 0"
// and the JSON holds an empty array.
void printRecords(std::FILE* out, bool json, const std::string& playerId, bool badge,
                  const std::vector<zubrel::Message>& records) {
    if (!json) {
        std::string line =
            "records " + std::to_string(records.size()) + " badge=" + (badge ? "lit" : "dark");
        for (const zubrel::Message& record : records) {
            line += " " + record.id + ":" + record.name;
        }
        printLine(out, line);
        return;
    }
    rapidjson::StringBuffer text;
    JsonWriter writer(text);
    writer.StartObject();
    writer.Key("playerId");
    writer.String(playerId.c_str());
    writer.Key("badge");
    writer.Bool(badge);
    writer.Key("records");
    writer.StartArray();
    for (const zubrel::Message& record : records) {
        writer.StartObject();
        writeTexts(writer, {{"id", &record.id},
                            {"cuid", &record.cuid},
                            {"vtime", &record.vtime},
                            {"name", &record.name},
                            {"decRank", &record.decRank}});
        // A bool, so it is written apart from the text members above.
        writer.Key("read");
        writer.Bool(record.read);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    printLine(out, text.GetString());
}

}  // namespace desktop
