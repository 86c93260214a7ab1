/*
 * Generates glass sequences from a seed, turns them into JSON text and checks sequences against
 * the size and red line rules. generateSequences feeds one Draw through all sequences, and drawCup
 * takes each glass's numbers from it, so the result depends on the exact order of the draws.
 * checkSequences tests against the same Range constants that drawCup draws from, so changing a
 * range moves both together. It works on any list, not only on a generated one.
 */
#include "tools/cup_data/cup_sequences.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "rounds/cup_data.h"

namespace tools {
namespace {

// Size ranges of each shape, the same as the random glasses of the other modes.
struct Range {
    int low;
    int high;
    // Both ends belong to the range, as they do in Draw::in.
    bool contains(double value) const { return value >= low && value <= high; }
};
constexpr Range kRectWidth{100, 210};
constexpr Range kRectHeight{235, 370};
constexpr Range kTrapWidth{100, 210};
constexpr Range kTrapHeight{200, 350};
constexpr Range kGobletWidth{150, 260};
constexpr Range kGobletHeight{250, 400};
constexpr Range kGobletStem{30, 99};
constexpr Range kRoundWidth{200, 280};
constexpr Range kRoundHeight{200, 350};
constexpr Range kRoundStem{70, 139};
// How far below the rim a red line lies.
constexpr Range kRedLineDepth{20, 75};
// The opening glasses of every sequence are rectangles, like the first turns of a round.
constexpr int kOpeningRectangles = 3;

// Uniform integers from a fixed engine; the modulo keeps the output independent of the
// standard library's distributions.
class Draw {
  public:
    explicit Draw(uint32_t seed) : engine_(seed) {}
    // For {20, 75} the span is 56, so an engine value of 100 gives 100 % 56 = 44 and the result
    // 64. `high` must not be below `low`, or the span no longer describes a range.
    int in(Range range) {
        const auto span = static_cast<uint32_t>(range.high - range.low + 1);
        return range.low + static_cast<int>(engine_() % span);
    }

  private:
    // The standard fixes the numbers mt19937 yields for a seed, so they are the same on every
    // platform.
    std::mt19937 engine_;
};

// Each draw advances the shared engine, so adding, removing or reordering one changes the glasses
// that follow. Types 1 and 2 leave cupHeight at 0.
CupEntry drawCup(Draw& draw, int type) {
    CupEntry cup;
    cup.type = type;
    switch (type) {
        case 1:
            cup.width = draw.in(kRectWidth);
            cup.height = draw.in(kRectHeight);
            // Any non-zero value would do, since a rectangle's red line is only tested against 0.
            cup.redLine = 1;
            break;
        case 2:
            cup.width = draw.in(kTrapWidth);
            cup.height = draw.in(kTrapHeight);
            // The line is stored as a height from the bottom: a glass 300 high with a depth of 50
            // gets 250.
            cup.redLine = cup.height - draw.in(kRedLineDepth);
            break;
        case 3:
            cup.width = draw.in(kGobletWidth);
            cup.height = draw.in(kGobletHeight);
            cup.cupHeight = draw.in(kGobletStem);
            cup.redLine = cup.height - draw.in(kRedLineDepth);
            break;
        default: {
            cup.width = draw.in(kRoundWidth);
            cup.height = draw.in(kRoundHeight);
            cup.cupHeight = draw.in(kRoundStem);
            // A real red line, above the bowl's centre and still 20 to 75 below the rim.
            const int lowest = std::max(static_cast<int>(cup.height) - kRedLineDepth.high,
                                        static_cast<int>(std::floor(cup.width / 2)) + 1);
            // One is taken off because 0.5 is added below. For width 280 and height 200 the bounds
            // are max(125, 141) = 141 and 179, so the line lies between 141.5 and 179.5, and its
            // depth between 20.5 and 58.5. This is the tightest case, so the range is never empty.
            const int highest = static_cast<int>(cup.height) - kRedLineDepth.low - 1;
            cup.redLine = draw.in({lowest, highest}) + 0.5;
            break;
        }
    }
    return cup;
}

// Whole values print without a point and halves with one: 250 gives "250" and 141.5 gives "141.5".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

CupSequences generateSequences(const GeneratorSettings& settings) {
    // One engine serves all sequences, so a change of `length` alters every sequence after the
    // first.
    Draw draw(settings.seed);
    CupSequences sequences(static_cast<std::size_t>(settings.sequences));
    for (auto& sequence : sequences) {
        for (int k = 0; k < settings.length; ++k) {
            // The opening rectangles take no draw for their type; from the fourth glass on, the
            // type is drawn before the sizes.
            const int type = k < kOpeningRectangles ? 1 : draw.in({1, 4});
            sequence.push_back(drawCup(draw, type));
        }
    }
    return sequences;
}

std::string sequencesJson(const CupSequences& sequences) {
    std::string out = "[\n";
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        out += "  [\n";
        const auto& sequence = sequences[s];
        for (std::size_t k = 0; k < sequence.size(); ++k) {
            const CupEntry& cup = sequence[k];
            out += "    {\"type\": " + std::to_string(cup.type) +
                   ", \"width\": " + number(cup.width) + ", \"height\": " + number(cup.height) +
                   ", \"redLine\": " + number(cup.redLine) +
                   ", \"cupHeight\": " + number(cup.cupHeight) + "}";
            // JSON allows no comma after the last element, so the last glass, and likewise the
            // last sequence, ends without one.
            out += k + 1 < sequence.size() ? ",\n" : "\n";
        }
        out += s + 1 < sequences.size() ? "  ],\n" : "  ]\n";
    }
    out += "]\n";
    return out;
}

// Checking goes on after a broken rule, so one run reports them all. A sequence that is too short
// still has its glasses checked.
std::vector<std::string> checkSequences(const CupSequences& sequences, int minSequences,
                                        int minLength) {
    std::vector<std::string> problems;
    if (static_cast<int>(sequences.size()) < minSequences) {
        problems.push_back("only " + std::to_string(sequences.size()) + " sequences, need " +
                           std::to_string(minSequences));
    }
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        const auto& sequence = sequences[s];
        const std::string where = "sequence " + std::to_string(s);
        if (static_cast<int>(sequence.size()) < minLength) {
            problems.push_back(where + ": only " + std::to_string(sequence.size()) +
                               " cups, need " + std::to_string(minLength));
        }
        for (std::size_t k = 0; k < sequence.size(); ++k) {
            const CupEntry& cup = sequence[k];
            const std::string at = where + ", cup " + std::to_string(k) + ": ";
            auto require = [&](bool ok, const std::string& what) {
                if (!ok) {
                    problems.push_back(at + what);
                }
            };
            // Worked out for every glass but not required of rectangles, whose generated red line
            // of 1 would fail it.
            const bool depthOk = kRedLineDepth.contains(cup.height - cup.redLine);
            switch (cup.type) {
                case 1:
                    require(kRectWidth.contains(cup.width) && kRectHeight.contains(cup.height),
                            "rectangle size out of range");
                    require(cup.redLine != 0, "a rectangle without lines is always bad");
                    break;
                case 2:
                    require(kTrapWidth.contains(cup.width) && kTrapHeight.contains(cup.height),
                            "trapezoid size out of range");
                    // Only round cups may have a fractional red line; drawCup gives them a half.
                    require(cup.redLine == std::trunc(cup.redLine), "red line is not whole");
                    require(depthOk, "red line not 20 to 75 below the rim");
                    break;
                case 3:
                    require(kGobletWidth.contains(cup.width) &&
                                kGobletHeight.contains(cup.height) &&
                                kGobletStem.contains(cup.cupHeight),
                            "goblet size out of range");
                    require(cup.redLine == std::trunc(cup.redLine), "red line is not whole");
                    require(depthOk, "red line not 20 to 75 below the rim");
                    break;
                case 4: {
                    // The size and the bowl's centre are judged by the width this function
                    // returns, not by the stored one.
                    const double width = zubrel::loadedRoundCupWidth(static_cast<float>(cup.width));
                    require(kRoundWidth.contains(width) && kRoundHeight.contains(cup.height) &&
                                kRoundStem.contains(cup.cupHeight),
                            "round cup size out of range");
                    require(cup.redLine > width / 2, "red line not above the bowl's centre");
                    require(depthOk, "red line not 20 to 75 below the rim");
                    break;
                }
                default:
                    require(false, "unknown type " + std::to_string(cup.type));
            }
        }
    }
    return problems;
}

}  // namespace tools
