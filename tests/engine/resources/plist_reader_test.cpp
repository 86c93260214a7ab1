/*
 * Checks how property list text becomes Value trees and how bad documents are reported. One group
 * of tests calls parsePlist() directly and looks at its error text; the other writes files and
 * reads them through FileUtils, where a failure becomes an empty result and a log line. The
 * plist() helper supplies the XML header and root element, so a test spells out just the body.
 */
#include "engine/resources/plist_reader.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/resources/file_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

// Wraps from the inside out: a depth of 2 gives an array inside an array, and 0 gives an empty
// string. The tags always balance.
std::string nestedArrays(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text = "<array>" + text + "</array>";
    }
    return text;
}

TEST(PlistReader, ConvertsEveryValueKind) {
    // The spaces around -42 must be ignored. 5000000000 does not fit in a 32-bit integer, whose
    // limit is 2147483647, so it is expected as a double. A date stays as its text.
    const std::string text = plist(R"(
        <dict>
            <key>name</key><string>Ünïcode &amp; more</string>
            <key>count</key><integer> -42 </integer>
            <key>big</key><integer>5000000000</integer>
            <key>ratio</key><real>0.25</real>
            <key>on</key><true/>
            <key>off</key><false/>
            <key>when</key><date>2016-11-22T09:47:00Z</date>
            <key>empty</key><string/>
            <!-- comments are not values -->
            <key>list</key><array><integer>1</integer><dict/><array/></array>
        </dict>)");
    std::string error;
    const auto value = engine::parsePlist(text, error);
    ASSERT_TRUE(value) << error;

    const ValueMap expected{
        {"name", Value("Ünïcode & more")},
        {"count", Value(-42)},
        {"big", Value(5000000000.0)},
        {"ratio", Value(0.25)},
        {"on", Value(true)},
        {"off", Value(false)},
        {"when", Value("2016-11-22T09:47:00Z")},
        {"empty", Value("")},
        {"list", Value(ValueVector{Value(1), Value(ValueMap{}), Value(ValueVector{})})},
    };
    // Comparing the whole tree also catches extra entries, such as one made from the XML comment.
    EXPECT_EQ(*value, Value(expected));
}

TEST(PlistReader, RejectsMalformedDocumentsWithAReason) {
    // Each case has one defect, named in "what" so that a failing check tells which it was. The
    // 100 nested arrays are well formed, so depth is the only ground for refusing them. "nan" is
    // refused although C number parsing accepts it.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"broken xml", "<plist><dict><key>a</key>"},
        {"no plist root", "<dict/>"},
        {"empty plist", plist("")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>a</string></dict>")},
        {"unknown element", plist("<array><thing/></array>")},
        {"bad integer", plist("<array><integer>12x</integer></array>")},
        {"empty integer", plist("<array><integer/></array>")},
        {"bad real", plist("<array><real>nan</real></array>")},
        {"too deep", plist(nestedArrays(100))},
    };
    for (const auto& c : cases) {
        // A new string per case, so a reason left by the case before cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(engine::parsePlist(c.text, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

class PlistFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setResourceRoot(root_.path());
        // With both entries, a file can sit in texture/ or directly at the root; the tests use
        // both places.
        engine::FileUtils::getInstance()->setSearchPaths({"texture", ""});
    }
    testing_support::TempDir root_;
};

TEST_F(PlistFileTest, ReadsADictionaryOfDictionariesThroughTheSearchPaths) {
    root_.write("texture/country.plist",
                plist("<dict><key>cn</key><dict><key>name</key><string>China</string>"
                      "<key>nationalFlag</key><string>flag_cn.png</string></dict></dict>"));
    const ValueMap table = engine::FileUtils::getInstance()->getValueMapFromFile("country.plist");
    // The outer table is const, so at() is used: it adds no entry, and a missing "cn" throws
    // instead of giving an empty value.
    EXPECT_EQ(table.at("cn")["nationalFlag"].asString(), "flag_cn.png");
    EXPECT_EQ(table.at("cn")["name"].asString(), "China");
}

TEST_F(PlistFileTest, AMalformedOrMistypedFileGivesOneLogLineAndAnEmptyResult) {
    // The dict is never closed, so the closing plist tag that the helper adds does not match.
    root_.write("bad.plist", plist("<dict><key>a</key>"));
    root_.write("list.plist", plist("<array><string>x</string></array>"));
    auto& files = *engine::FileUtils::getInstance();

    const struct {
        const char* name;
        bool wantMap;
    } cases[] = {
        {"bad.plist", true}, {"list.plist", true}, {"bad.plist", false}, {"gone.plist", true}};
    for (const auto& c : cases) {
        // A new capture for each case makes the count of exactly one line belong to a single read;
        // a failure logged at two levels would show as 2.
        const testing_support::LogCapture log;
        const bool empty = c.wantMap ? files.getValueMapFromFile(c.name).empty()
                                     : files.getValueVectorFromFile(c.name).empty();
        EXPECT_TRUE(empty) << c.name;
        ASSERT_EQ(log.lines().size(), 1U) << c.name << "\n" << log.text();
        EXPECT_TRUE(log.contains(c.name)) << log.text();
    }
    // Read as a vector, the same file works, so its failure above came from the type asked for and
    // not from its content.
    EXPECT_EQ(files.getValueVectorFromFile("list.plist"), ValueVector{Value("x")});
}

}  // namespace
