/*
 * Runs a table of device language tags through interfaceLanguageForDevice(): regions mostly make
 * no difference, but zh-Hant, zh_TW and zh-HK give "tzh" where other Chinese tags give "zh", and
 * unsupported or empty tags give "en".
 */
#include "app/device_language.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceLanguage, EveryLanguageWithStringsGetsItsCodeAndTheRestGetEnglish) {
    const struct {
        const char* tag;
        const char* code;
    } cases[] = {
        {"zh-Hans", "zh"}, {"zh-CN", "zh"}, {"zh", "zh"},    {"zh-Hant", "tzh"}, {"zh_TW", "tzh"},
        {"zh-HK", "tzh"},  {"fr-FR", "fr"}, {"it", "it"},    {"de-AT", "ge"},    {"es-MX", "sp"},
        {"ru", "ru"},      {"ko-KR", "ko"}, {"ja-JP", "ja"}, {"pt-BR", "po"},    {"ar-EG", "ar"},
        {"th", "th"},      {"pl-PL", "pl"}, {"tr", "tr"},    {"en-GB", "en"},    {"nl-NL", "en"},
        {"hu", "en"},      {"", "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zubrel::interfaceLanguageForDevice(c.tag), c.code) << c.tag;
    }
}

}  // namespace
