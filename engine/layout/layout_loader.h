// Loads the project's JSON layout files (kept under the names the game uses, "cs/*.csb").
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Node;
class TimelineAction;

// Builds node trees and timelines from layout files. Failures are logged with the file name,
// the node path and what is wrong, and give null: never a half-built tree.
class LayoutLoader {
  public:
    // The file's node tree, autoreleased; null when the file is missing or malformed.
    static Node* createNode(const std::string& file);
    // The file's timeline as an action to run on the root the same file built, autoreleased;
    // null when the file has no timeline or is malformed.
    static TimelineAction* createTimeline(const std::string& file);

    // The same from layout text; `file` only names it in the log.
    static Node* createNodeFromText(std::string_view json, const std::string& file);
    static TimelineAction* createTimelineFromText(std::string_view json, const std::string& file);

    // Checks layout text against the format without building anything (the validator's and
    // the fuzzer's entry); on failure `error` names the node path and the problem.
    static bool check(std::string_view json, std::string& error);
};

}  // namespace engine
