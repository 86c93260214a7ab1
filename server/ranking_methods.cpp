/*
 * Answers the month's ranking lists and the caller's challenge records. The plan functions check
 * parameters and return a job with its own copy of the request; the job does all its storage work
 * first and only then builds the JSON document, so a storage failure returns kFailed with nothing
 * half written. For the rankings, the points of both lists are gathered before RankBook looks up
 * their ranks together, and the rows are written from its table. The values of an answer are
 * allocated from that answer's own document.
 */
#include "server/ranking_methods.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <limits>
#include <map>

#include "server/duel_rules.h"
#include "server/duel_standings.h"

namespace zubrel::server {
namespace {

using Allocator = rapidjson::Document::AllocatorType;

// The shared failure result: no body and a false flag.
const JobOutcome kFailed{"", false};

// Copies the text, so a temporary may be passed, and takes the length from the string instead of
// searching for a terminating zero.
rapidjson::Value textValue(const std::string& text, Allocator& allocator) {
    return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

// The name is stored as a pointer without a copy, so it must be a literal or otherwise outlive the
// document.
void addText(rapidjson::Value& object, const char* name, const std::string& text,
             Allocator& allocator) {
    object.AddMember(rapidjson::StringRef(name), textValue(text, allocator), allocator);
}

std::string written(const rapidjson::Document& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// An envelope of success whose payload members sit beside "error" and "msg".
rapidjson::Document successDocument() {
    rapidjson::Document document(rapidjson::kObjectType);
    document.AddMember("error", 0, document.GetAllocator());
    document.AddMember("msg", "", document.GetAllocator());
    return document;
}

// The ranks of an answer's points, looked up together from the per-points counts.
class RankBook {
  public:
    // Takes the points by value because it sorts them and drops duplicates, so each distinct value
    // is asked for once. Points 30, 10, 30 become 10, 30; if 4 and 1 players stand above them, the
    // ranks are 5 and 2.
    bool load(StorageConnection& db, int month, std::vector<std::int64_t> points) {
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        std::vector<std::int64_t> above;
        // above[i] belongs to points[i], so a list of another length counts as a failure and the
        // loop below cannot read past its end.
        if (!db.playersAboveEach(month, points, above) || above.size() != points.size())
            return false;
        // Players with equal points share a rank, and with nobody above the rank is 1.
        for (std::size_t i = 0; i < points.size(); ++i)
            ranks_[points[i]] = above[i] + 1;
        return true;
    }

    // Throws std::out_of_range for points that were not given to load, so ask only for points of
    // rows that were gathered.
    std::int64_t rankOf(std::int64_t points) const { return ranks_.at(points); }

  private:
    std::map<std::int64_t, std::int64_t> ranks_;
};

// Appends without looking for duplicates; RankBook::load removes them.
void addPoints(const std::vector<TableRow>& rows, std::vector<std::int64_t>& points) {
    for (const TableRow& row : rows)
        points.push_back(row.place.points);
}

// The points of all rows must already be loaded into ranks. The rank goes out as a JSON number,
// the score as text.
void addRows(const std::vector<TableRow>& rows, const RankBook& ranks, rapidjson::Value& list,
             Allocator& allocator) {
    for (const TableRow& row : rows) {
        rapidjson::Value entry(rapidjson::kObjectType);
        addText(entry, "uid", friendCode(row.place.gid), allocator);
        addText(entry, "name", row.name, allocator);
        addText(entry, "nationality", row.nationality, allocator);
        entry.AddMember("rank", ranks.rankOf(row.place.points), allocator);
        addText(entry, "score", std::to_string(row.place.points), allocator);
        addText(entry, "icon", row.icon, allocator);
        // PushBack moves the entry and leaves it null, so each row starts with a new object.
        list.PushBack(entry, allocator);
    }
}

// Collects the top rows, then the rows around the caller in order of place: those before, the
// caller, those after. Both lists may hold the same player.
JobOutcome userRank(StorageConnection& db, const CheckedRequest& request,
                    const MethodContext& context) {
    const auto caller = db.findOrCreatePlayer(request.path.uid);
    // An empty current means that storage failed. An empty standing inside it is normal and means
    // no duel this month.
    const auto current = caller ? monthStanding(db, caller->gid, context.clock()) : std::nullopt;
    if (!current)
        return kFailed;
    // The queries below all use the month of the standing, so the lists stay in one month even if
    // the clock passes into the next meanwhile.
    const int month = current->month;
    const auto& standing = current->standing;

    constexpr std::int64_t kEnd = std::numeric_limits<std::int64_t>::max();
    std::vector<TableRow> top;
    // The greatest points with the smallest time and gid make a place ahead of every row, so the
    // rows after it begin at the top.
    if (!db.rowsAfter(month, MonthPlace{kEnd, 0, 0}, kGlobalRows, top))
        return kFailed;
    // A caller without a duel this month stands after everyone with 0 points.
    const MonthPlace place = standing
                                 ? MonthPlace{standing->points, standing->reachedMs, caller->gid}
                                 : MonthPlace{0, kEnd, kEnd};
    std::vector<TableRow> around;
    if (!db.rowsBefore(month, place, kAroundRows, around))
        return kFailed;
    // The rows before the caller come nearest first; turning them round puts the best place first,
    // as in the top list.
    std::reverse(around.begin(), around.end());
    // Neither query returns the caller's own row, so it is added between them, and only when the
    // caller has a standing.
    if (standing)
        around.push_back(TableRow{place, caller->name, caller->nationality, caller->icon});
    // Relies on rowsAfter appending to the rows already there. With a standing the list has at
    // most 10 + 1 + 10 = 21 rows.
    if (!db.rowsAfter(month, place, kAroundRows, around))
        return kFailed;

    std::vector<std::int64_t> points;
    addPoints(top, points);
    addPoints(around, points);
    RankBook ranks;
    if (!ranks.load(db, month, std::move(points)))
        return kFailed;
    rapidjson::Document document = successDocument();
    Allocator& allocator = document.GetAllocator();
    rapidjson::Value global(rapidjson::kArrayType);
    rapidjson::Value nearby(rapidjson::kArrayType);
    addRows(top, ranks, global, allocator);
    addRows(around, ranks, nearby, allocator);
    rapidjson::Value user(rapidjson::kObjectType);
    // A caller with a standing is one of the rows around it.
    const std::string ownRank = standing ? std::to_string(ranks.rankOf(standing->points)) : "";
    // Without a standing the rank goes out as empty text and the score as "0".
    addText(user, "rank", ownRank, allocator);
    addText(user, "name", caller->name, allocator);
    addText(user, "score", std::to_string(standing ? standing->points : 0), allocator);
    // AddMember moves the arrays and the object into the document, so they must be filled before
    // this point. The spelling "arround_rank" is part of the answer's format.
    document.AddMember("global_rank", global, allocator);
    document.AddMember("arround_rank", nearby, allocator);
    document.AddMember("user", user, allocator);
    return JobOutcome{written(document), true};
}

// Lists the caller's records, at most kListedRecords of them, and on request marks them read. A
// caller without records gets an empty list, not an error.
JobOutcome challengeRecords(StorageConnection& db, const CheckedRequest& request, bool markRead) {
    const auto caller = db.findOrCreatePlayer(request.path.uid);
    if (!caller)
        return kFailed;
    std::vector<RecordRow> records;
    if (!db.challengeRecords(caller->gid, kListedRecords, records))
        return kFailed;
    // Only the listed records are marked: the walk stays within the newest few.
    if (markRead && !records.empty()) {
        // The id of the last listed record is the bound for the marking, which is why an empty
        // list must skip this call.
        if (!db.markRecordsRead(caller->gid, records.back().id))
            return kFailed;
        // The rows were fetched before the marking, so their flags are set here too; otherwise
        // this answer would still show them as unread.
        for (RecordRow& record : records)
            record.read = true;
    }
    rapidjson::Document document = successDocument();
    Allocator& allocator = document.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    const std::string owner = friendCode(caller->gid);
    for (const RecordRow& record : records) {
        rapidjson::Value entry(rapidjson::kObjectType);
        addText(entry, "id", std::to_string(record.id), allocator);
        addText(entry, "uid", owner, allocator);
        // The token is made from the record's id, so it names this record and not the challenger
        // directly.
        addText(entry, "cuid", hitBackToken(record.id), allocator);
        addText(entry, "vtime", std::to_string(record.vtime), allocator);
        addText(entry, "name", record.challengerName, allocator);
        addText(entry, "dec_rank", std::to_string(record.decRank), allocator);
        addText(entry, "status", record.read ? "1" : "0", allocator);
        list.PushBack(entry, allocator);
    }
    document.AddMember("data", list, allocator);
    return JobOutcome{written(document), true};
}

}  // namespace

// Takes no parameters at all. The job copies the request but refers to the context, which must
// still exist when the job runs.
MethodPlan planGetUserRank(const CheckedRequest& request, const MethodContext& context) {
    if (!request.path.parameters.empty())
        return MethodPlan{ErrorCode::UnknownParameter, {}};
    return MethodPlan{ErrorCode::None, [request, &context](StorageConnection& db) {
                          return userRank(db, request, context);
                      }};
}

// Without parameters the records are listed and their read state stays as it is; "read=1" also
// marks them. Any other value, "0" included, is refused rather than taken as false.
MethodPlan planGetChallengeRecord(const CheckedRequest& request, const MethodContext&) {
    const protocol::Parameters& parameters = request.path.parameters;
    bool markRead = false;
    for (const auto& [name, value] : parameters) {
        if (name != "read")
            return MethodPlan{ErrorCode::UnknownParameter, {}};
        if (value != "1")
            return MethodPlan{ErrorCode::InvalidReadFlag, {}};
        markRead = true;
    }
    return MethodPlan{ErrorCode::None, [request, markRead](StorageConnection& db) {
                          return challengeRecords(db, request, markRead);
                      }};
}

}  // namespace zubrel::server
