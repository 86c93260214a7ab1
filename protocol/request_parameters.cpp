/*
 * Builds parameter maps with values already URL-encoded, as buildRequestUrl appends them without
 * encoding.
 */
#include "protocol/request_parameters.h"

#include "protocol/signature.h"
#include "protocol/url_encoding.h"

namespace zubrel::protocol {

Parameters updateUserParameters(std::string_view name, std::string_view nationality,
                                std::string_view icon) {
    Parameters parameters{{"name", UrlEncode(name)}, {"nationality", UrlEncode(nationality)}};
    if (!icon.empty()) {
        parameters.emplace("icon", UrlEncode(icon));
    }
    return parameters;
}

Parameters challengeResultParameters(const ChallengeResult& result) {
    // The initialiser follows the member order of ResultCheckFields, where time comes before
    // height; the members are all string views, so swapped values would compile and only change
    // the digest. The views point into `result`, which outlives the call.
    const std::string srt =
        resultCheck({result.uid, result.uid2, result.status, result.cupSequence,
                     result.timeSequence, result.heightSequence, result.cupsHeight});
    // "srt" is plain hexadecimal, which URL encoding would leave unchanged.
    return {{"cup_sequence", UrlEncode(result.cupSequence)},
            {"cups_height", UrlEncode(result.cupsHeight)},
            {"height_sequence", UrlEncode(result.heightSequence)},
            {"rank1", UrlEncode(result.rank1)},
            {"rank2", UrlEncode(result.rank2)},
            {"srt", srt},
            {"status", UrlEncode(result.status)},
            {"time_sequence", UrlEncode(result.timeSequence)},
            {"uid2", UrlEncode(result.uid2)}};
}

}  // namespace zubrel::protocol
