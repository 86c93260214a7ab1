/*
 * Feeds XML text to the skeleton and atlas readers and checks the data or the error they give
 * back. Both readers return an empty result on failure and describe the fault in the error
 * argument, so success cases assert the result before looking into it and print the error if it is
 * missing. The skeleton faults are table driven: every BadFile becomes its own named test. The
 * atlas reader's success and failure cases share one test.
 */
#include "engine/skeleton/skeleton_reader.h"

#include <ostream>

#include <gtest/gtest.h>

#include "engine/skeleton/texture_atlas_reader.h"
#include "tests/engine/skeleton/fixture.h"

namespace {

using namespace engine::skeleton;

TEST(SkeletonReaderTest, ReadsBonesParentsFirstSlotsInZOrderAndAnimations) {
    std::string error;
    const auto data = readSkeleton(skeleton_test::fixtureText("skeleton.xml"), error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->name, "tx01");
    // Frames a second; durations in the data are counted in frames, so the 12 of "ready" below
    // last 12 / 24 = 0.5 s.
    EXPECT_FLOAT_EQ(data->frameRate, 24);
    const ArmatureData* armature = data->armature("21001");
    ASSERT_NE(armature, nullptr);

    ASSERT_EQ(armature->bones.size(), 2U);
    EXPECT_EQ(armature->bones[0].name, "root");
    // -1 marks a bone without a parent. Other parents are indices into the same list, and parents
    // come first, so one forward pass can place every bone after the one it hangs on.
    EXPECT_EQ(armature->bones[0].parent, -1);
    // Kept as in the file, where y points down; the reader does not flip it to screen direction.
    EXPECT_FLOAT_EQ(armature->bones[0].transform.y, -50);
    EXPECT_EQ(armature->bones[1].name, "arm");
    EXPECT_EQ(armature->bones[1].parent, 0);

    ASSERT_EQ(armature->slots.size(), 2U);
    EXPECT_EQ(armature->slots[0].name, "body");
    EXPECT_EQ(armature->slots[1].name, "hand");
    // An index into bones, here the arm, not a name.
    EXPECT_EQ(armature->slots[1].bone, 1);
    const DisplayData& hand = armature->slots[1].displays.at(0);
    EXPECT_EQ(hand.name, "parts/hand");
    EXPECT_TRUE(hand.hasPivot);
    // Half of the 16 x 16 picture, so the hand turns about its middle.
    EXPECT_EQ(hand.pivot, (engine::Vec2{8, 8}));
    EXPECT_FLOAT_EQ(hand.transform.x, 20);
    // The flag separates a missing pivot from a pivot at (0, 0).
    EXPECT_FALSE(armature->slots[0].displays.at(0).hasPivot);

    const AnimationData* ready = armature->animation("ready");
    ASSERT_NE(ready, nullptr);
    EXPECT_FLOAT_EQ(ready->duration, 12);
    ASSERT_EQ(ready->timelines.size(), 2U);
    // Timelines, like slots, refer to their bone by index.
    EXPECT_EQ(ready->timelines[1].bone, 1);
    EXPECT_FLOAT_EQ(ready->timelines[1].frames[1].offset.skewX, 90);
    EXPECT_FLOAT_EQ(ready->timelines[1].frames[1].alpha, 0.5F);
    EXPECT_FLOAT_EQ(ready->timelines[1].frames[0].alpha, 1);
    ASSERT_NE(armature->animation("lightloop"), nullptr);
    EXPECT_FLOAT_EQ(armature->animation("lightloop")->timelines[0].frames[1].offset.scaleX, 2);
}

// One faulty skeleton: name becomes part of the test name, xml is the input and error is a
// fragment that the message must contain.
struct BadFile {
    const char* name;
    const char* xml;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; otherwise
// it would fall back to dumping the struct's raw bytes.
void PrintTo(const BadFile& bad, std::ostream* os) {
    *os << bad.name;
}

class SkeletonReaderErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(SkeletonReaderErrorTest, NamesTheFault) {
    std::string error;
    EXPECT_FALSE(readSkeleton(GetParam().xml, error));
    // Searching for a fragment leaves the rest of the message free to change.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Names must be unique and made of letters, digits or underscores, as the lambda at the end turns
// them into test names. In "cycle" both parents exist, so a check for unknown parents alone would
// pass it. In "badNumber" the second character is the letter O: a parser that stops at the first
// bad character would take the value as 1, so the whole text has to be checked. "zeroFrameRate"
// includes an armature so that the missing-armature fault cannot come first.
INSTANTIATE_TEST_SUITE_P(
    Faults, SkeletonReaderErrorTest,
    ::testing::Values(
        BadFile{"notXml", "<dragonBones><armature", "not well-formed"},
        BadFile{"wrongRoot", "<skeleton/>", "not <dragonBones>"},
        BadFile{"noArmature", "<dragonBones name='a'/>", "no <armature>"},
        BadFile{"unknownParent",
                "<dragonBones><armature name='a'><bone name='b' parent='x'/></armature>"
                "</dragonBones>",
                "armature 'a': bone 'b': parent 'x' does not exist"},
        BadFile{"cycle",
                "<dragonBones><armature name='a'><bone name='b' parent='c'/>"
                "<bone name='c' parent='b'/></armature></dragonBones>",
                "cycle"},
        BadFile{"twiceBone",
                "<dragonBones><armature name='a'><bone name='b'/><bone name='b'/></armature>"
                "</dragonBones>",
                "bone 'b' is defined twice"},
        BadFile{"slotBone",
                "<dragonBones><armature name='a'><bone name='b'/><slot name='s' parent='q'/>"
                "</armature></dragonBones>",
                "slot 's': bone 'q' does not exist"},
        BadFile{"nestedArmature",
                "<dragonBones><armature name='a'><bone name='b'/><slot name='s' parent='b'>"
                "<display name='d' type='armature'/></slot></armature></dragonBones>",
                "type 'armature' is not supported"},
        BadFile{"timelineBone",
                "<dragonBones><armature name='a'><bone name='b'/><animation name='n'>"
                "<timeline name='z'><frame duration='1'/></timeline></animation></armature>"
                "</dragonBones>",
                "timeline bone 'z' does not exist"},
        BadFile{"badNumber",
                "<dragonBones><armature name='a'><bone name='b'><transform x='1O'/></bone>"
                "</armature></dragonBones>",
                "x=\"1O\" is not a number"},
        BadFile{"negativeFrame",
                "<dragonBones><armature name='a'><bone name='b'/><animation name='n'>"
                "<timeline name='b'><frame duration='-2'/></timeline></animation></armature>"
                "</dragonBones>",
                "negative duration"},
        BadFile{"zeroFrameRate", "<dragonBones frameRate='0'><armature name='a'/></dragonBones>",
                "frameRate must be positive"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TextureAtlasReaderTest, ReadsImageAndPicturesWithTrimming) {
    std::string error;
    const auto fixture = readTextureAtlas(skeleton_test::fixtureText("texture.xml"), error);
    ASSERT_TRUE(fixture) << error;
    EXPECT_EQ(fixture->name, "tx01");
    EXPECT_EQ(fixture->imagePath, "texture.png");
    ASSERT_EQ(fixture->subTextures.size(), 2U);
    const SubTexture& hand = fixture->subTextures.at("parts/hand");
    EXPECT_EQ(hand.region, (engine::Rect{{32, 0}, {16, 16}}));
    // Equal to the region's size, as this picture is untrimmed.
    EXPECT_EQ(hand.frameSize, (engine::Size{16, 16}));

    // This atlas has no name and is still accepted; imagePath, tested below, is required.
    const auto trimmed = readTextureAtlas(
        "<TextureAtlas imagePath='t.png'><SubTexture name='a' x='1' y='2' width='10' height='6' "
        "frameX='-3' frameY='-4' frameWidth='20' frameHeight='12'/></TextureAtlas>",
        error);
    ASSERT_TRUE(trimmed) << error;
    const SubTexture& a = trimmed->subTextures.at("a");
    // frameX and frameY give the frame's corner relative to the picture, so they are negative for
    // a trimmed one. The reader negates them: -3 and -4 put the 10 x 6 picture at (3, 4) inside
    // its 20 x 12 frame.
    EXPECT_EQ(a.offsetInFrame, (engine::Vec2{3, 4}));
    EXPECT_EQ(a.frameSize, (engine::Size{20, 12}));

    EXPECT_FALSE(readTextureAtlas("<TextureAtlas name='x'/>", error));
    EXPECT_NE(error.find("imagePath"), std::string::npos) << error;
    // A zero width is enough to refuse the picture, even though the height is 4.
    EXPECT_FALSE(readTextureAtlas(
        "<TextureAtlas imagePath='t.png'><SubTexture name='a' width='0' height='4'/>"
        "</TextureAtlas>",
        error));
    EXPECT_NE(error.find("SubTexture 'a' has no area"), std::string::npos) << error;
}

}  // namespace
