/*
 * Hashes bytes with OpenSSL's EVP interface; both public digests share hexDigest and differ only
 * in the algorithm they pass.
 */
#include "protocol/digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

namespace zubrel::protocol {
namespace {

std::string hexDigest(const EVP_MD* algorithm, std::string_view data) {
    // The unique_ptr frees the context on each return path, the failing one included.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Neither digest can fail on a live context; a failure still yields no false digest.
    if (!context || EVP_DigestInit_ex(context.get(), algorithm, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        return {};
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high nibble goes first: byte 0xA7 gives "a7".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace

std::string sha1Hex(std::string_view data) {
    return hexDigest(EVP_sha1(), data);
}

std::string md5Hex(std::string_view data) {
    return hexDigest(EVP_md5(), data);
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads a.size() bytes from both texts, so the sizes must be compared first; a
    // difference in length does return at once.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace zubrel::protocol
