/*
 * Keeps one manager with the last world best, and passes score reports and the leaderboard request
 * to AndroidHelper.
 */
#include "platform/record_manager.h"

#include "engine/app/process_slot.h"
#include "platform/android_helper.h"

namespace zubrel {

using Slot = engine::ProcessSlot<RecordManager>;

RecordManager* RecordManager::getInstance() {
    if (RecordManager* manager = Slot::existing()) {
        return manager;
    }
    // The request follows once the slot is filled: an answer looks the manager up there and would
    // be lost if it came sooner.
    RecordManager* manager = Slot::getOrCreate([] { return new RecordManager(); });
    manager->getNetWorldBestScore();
    return manager;
}

void RecordManager::destroyInstance() {
    Slot::reset();
}

void RecordManager::getNetWorldBestScore() {
    // The answer goes to whichever manager exists when it arrives.
    AndroidHelper::getInstance()->getNetWorldBestScore([](int score) {
        // Looked up again, not captured, since the manager may have been destroyed meanwhile.
        if (RecordManager* manager = Slot::existing()) {
            manager->setWorldBestScore(score);
        }
    });
}

int RecordManager::getWorldBestScore() {
    getNetWorldBestScore();
    return worldBest_;
}

void RecordManager::reportScore(int score, int mode) {
    AndroidHelper::getInstance()->reportScore(score, mode);
}

void RecordManager::showRanking() {
    AndroidHelper::getInstance()->showRanking();
}

}  // namespace zubrel
