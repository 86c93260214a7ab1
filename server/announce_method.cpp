/*
 * Answers get_announce: the parameters are checked, one announcement is taken from the book and
 * the whole JSON body is built while planning, so the returned job only hands back finished text
 * and leaves its storage connection unused.
 */
#include "server/announce_method.h"

#include <rapidjson/document.h>

#include "protocol/answer.h"

namespace zubrel::server {
namespace {

// An empty "announce" object (no "title") tells the game there is nothing to show.
std::string announceAnswer(const Announcement* announcement, const std::string& ownBase) {
    rapidjson::Document announce(rapidjson::kObjectType);
    auto& allocator = announce.GetAllocator();
    if (announcement) {
        // The strings are copied with the allocator because the resolved list lives only for this
        // loop, while the document is turned into text after it.
        for (const auto& [name, value] : AnnouncementBook::resolved(*announcement, ownBase)) {
            announce.AddMember(
                rapidjson::Value(name.c_str(), static_cast<rapidjson::SizeType>(name.size()),
                                 allocator),
                rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()),
                                 allocator),
                allocator);
        }
    }
    return protocol::successEnvelope("announce", &announce);
}

}  // namespace

MethodPlan planGetAnnounce(const CheckedRequest& request, const MethodContext& context) {
    const protocol::Parameters& parameters = request.path.parameters;
    const auto language = parameters.find("language");
    if (language == parameters.end())
        return MethodPlan{ErrorCode::MissingParameter, {}};
    // "language" was found above, so a size of one proves that nothing else was sent.
    if (parameters.size() != 1)
        return MethodPlan{ErrorCode::UnknownParameter, {}};
    // Taken after both checks, so a refused request uses up no turn.
    const Announcement* announcement =
        context.announcements ? context.announcements->next(language->second) : nullptr;
    return MethodPlan{ErrorCode::None,
                      [body = announceAnswer(announcement, context.ownBase)](StorageConnection&) {
                          return JobOutcome{body, true};
                      }};
}

}  // namespace zubrel::server
