/*
 * Wraps each value in braces, joins them and takes the MD5, so both ends must use the same values
 * in the same order.
 */
#include "protocol/signature.h"

#include <initializer_list>

#include "protocol/digest.h"

namespace zubrel::protocol {
namespace {

std::string braced(std::initializer_list<std::string_view> elements) {
    std::string text;
    for (const std::string_view element : elements) {
        // The braces keep the split between values visible: "ab", "c" gives "{ab}{c}" while "a",
        // "bc" gives "{a}{bc}".
        text += '{';
        text.append(element);
        text += '}';
    }
    return text;
}

}  // namespace

std::string requestSignature(std::string_view uid, std::string_view method, std::string_view nonce,
                             std::string_view appKey) {
    return md5Hex(braced({kOsId, uid, method, nonce, appKey}));
}

std::string resultCheck(const ResultCheckFields& fields) {
    return md5Hex(braced({fields.uid, fields.uid2, fields.status, fields.cupSequence,
                          fields.timeSequence, fields.heightSequence, fields.cupsHeight}));
}

}  // namespace zubrel::protocol
