// Captures the engine log for the lifetime of the object.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Installs a log sink that records every line; restores the default sink on destruction.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when some line contains the text.
    bool contains(const std::string& text) const;
    // Everything captured, one line per row.
    std::string text() const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};

}  // namespace testing_support
