// The platform leaderboard: score reports and the cached world-best score.
#pragma once

namespace zubrel {

// Caches the world best the host last reported (999 until it answers). Main thread only.
class RecordManager {
  public:
    // What the world best reads before the host has answered.
    static constexpr int kUnknownWorldBest = 999;

    // The process-wide manager; creating it asks the host for the world best.
    static RecordManager* getInstance();
    // Drops the manager so the next getInstance starts afresh (tests).
    static void destroyInstance();

    RecordManager(const RecordManager&) = delete;
    RecordManager& operator=(const RecordManager&) = delete;

    // Asks the host for the world best; the answer replaces the cache.
    void getNetWorldBestScore();
    // Replaces the cached world best.
    void setWorldBestScore(int score) { worldBest_ = score; }
    // Asks again and returns the cached value at once (the answer to an earlier request).
    int getWorldBestScore();
    // Reports a new personal best of the round's GameType.
    void reportScore(int score, int mode);
    // Opens the platform leaderboard.
    void showRanking();

  private:
    RecordManager() = default;

    int worldBest_ = kUnknownWorldBest;
};

}  // namespace zubrel
