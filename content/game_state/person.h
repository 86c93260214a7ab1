// One player as the game server describes them, with a recorded round.
#pragma once

#include <string>
#include <vector>

namespace zubrel {

// A player's public data and the cup sequence, verdicts and times of one recorded round.
struct Person {
    Person() = default;
    virtual ~Person() = default;
    Person(const Person&) = default;
    Person& operator=(const Person&) = default;
    Person(Person&&) = default;
    Person& operator=(Person&&) = default;

    // Id on the game server; "00000001" until the server assigns one.
    std::string gid;
    // Device id as the server knows it.
    std::string uid;
    std::string name;
    // Upper-case two-letter country code.
    std::string nationality;
    // Ranking position as text.
    std::string rank;
    // Index of the cup sequence the record was played on, decimal text.
    std::string cupSeq;
    // A picture URL, or a placeholder avatar number ("0" meaning none chosen).
    std::string icon;
    // The verdict of each recorded turn.
    std::vector<int> heights;
    // The whole seconds since the round's start at which each verdict was given.
    std::vector<int> times;
};

}  // namespace zubrel
