/*
 * Keeps the player's progress as text in a cache over the `game_state` table, with some flags and
 * times held in the settings instead. getInstance creates the object and writes the first-start
 * rows; loadGameState must then run before the getters can see what earlier sessions stored.
 * Numeric getters parse the cached text, and the setters of stored values go through saveValue,
 * which updates the cache only after the database took the value. Energy is recomputed from its
 * full time at load, and country data comes from a resource table.
 */
#include "content/game_state/game_state.h"

#include <cctype>
#include <map>

#include "content/db/db_manager.h"
#include "content/game_state/settings_keys.h"
#include "content/game_state/state_keys.h"
#include "content/game_state/state_table.h"
#include "engine/app/process_slot.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "protocol/decimal_text.h"

namespace zubrel {

using Slot = engine::ProcessSlot<GameState, engine::ReleaseRef>;

namespace {

constexpr const char* kCountryTable = "texture/country.plist";
constexpr const char* kFallbackCountry = "US";
// Also the mark of a player who has not finished a first login: storedUserNameIsNotTheDefault
// compares the stored name with it. If it changed, rows holding the former default would look like
// chosen names.
constexpr const char* kDefaultUserName = "tovin";
// Seconds after a paid video reward before the next one is offered.
constexpr int kRewardPause = 60;

sqlite3* database() {
    return DBManager::getInstance()->getWritableDatabase();
}

std::string upperCase(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values other than EOF, and a byte outside ASCII is
        // negative where char is signed, hence the cast to unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

int64_t now() {
    return engine::clock().unixSeconds();
}

}  // namespace

GameState* GameState::getInstance() {
    // Looks for an existing object first, so that the first-start rows are written only by the
    // call that creates it.
    if (GameState* state = Slot::existing()) {
        return state;
    }
    GameState* state = Slot::getOrCreate([] { return new GameState(); });
    state->writeFirstStartRows();
    return state;
}

void GameState::destroyInstance() {
    Slot::reset();
}

// Each flag is set only once its rows are stored, so a start whose database was unavailable
// tries again next time. The flags live in the settings, which can be lost while the database
// survives: a database that already holds a row is not a first start, and its values win.
void GameState::writeFirstStartRows() {
    bool flagged = false;
    if (!settings::read(settings::kInitDefault)) {
        restoreLastBonusTime();
        // Counted before insertValueIfMissing below adds the name row, otherwise a new database
        // would look like a used one. A negative count takes neither branch.
        const int nameRows = countStateRows(database(), state_keys::kUserName);
        if (nameRows == 0) {
            settings::write(settings::kFirstRewardCount, 3);
        } else if (nameRows > 0 && storedUserNameIsNotTheDefault()) {
            // Only a finished first login replaces the default name: the flag that said so went
            // with the settings, and the login must not put the account's nickname over it.
            settings::write(settings::kIsFirstInitUserInfo, false);
        }
        // An energy row that exists is left alone, even when it holds 0.
        if (countStateRows(database(), state_keys::kEnergy) == 0) {
            setEnergyCount(kMaxEnergy);
        }
        const bool nameStored = insertValueIfMissing(state_keys::kUserName, kDefaultUserName);
        const bool nationStored = insertValueIfMissing(state_keys::kUserNationality, "CN");
        if (nameStored && nationStored) {
            settings::write(settings::kInitDefault, true);
            flagged = true;
        }
    }
    // Has its own flag, so this row is tried on each start until it is stored, whatever became of
    // the rows above. Once the flag is set, the database is not asked.
    if (!settings::read(settings::kInitDefaultUserGid) &&
        insertValueIfMissing(state_keys::kUserGid, "00000001")) {
        settings::write(settings::kInitDefaultUserGid, true);
        flagged = true;
    }
    // A flag lost in a crash would only make the next start check the rows again.
    if (flagged) {
        settings::flush();
    }
}

// Kept in two places because the settings can be lost on their own; restoreLastBonusTime then
// copies the time back from the database.
void GameState::recordBonusPaid(int unixSeconds) {
    settings::write(settings::kLastBonusTime, unixSeconds);
    saveValue(state_keys::kLastBonusTime, std::to_string(unixSeconds));
}

void GameState::restoreLastBonusTime() {
    std::map<std::string, std::string> rows;
    // Reads into a local map because the cache is not loaded yet when getInstance gets here. A
    // nonzero time in the settings wins over the database.
    if (!loadStateRows(database(), rows) || settings::read(settings::kLastBonusTime) != 0) {
        return;
    }
    const auto paid = rows.find(state_keys::kLastBonusTime);
    const int seconds = paid == rows.end() ? 0 : parseDecimal(paid->second);
    if (seconds > 0) {
        settings::write(settings::kLastBonusTime, seconds);
    }
}

// An unreadable table and a missing name row both answer false, so the caller then leaves the
// first-login setting as it is.
bool GameState::storedUserNameIsNotTheDefault() {
    std::map<std::string, std::string> rows;
    if (!loadStateRows(database(), rows)) {
        return false;
    }
    const auto name = rows.find(state_keys::kUserName);
    return name != rows.end() && name->second != kDefaultUserName;
}

bool GameState::loadGameState() {
    if (loaded_) {
        return true;
    }
    // A failed read leaves loaded_ false, so a later call tries again, while the steps below still
    // run on whatever is cached. They need the cache: catchUpEnergy reads energy and full time
    // from it, and the current player is copied out of it.
    loaded_ = loadStateRows(database(), cache_);
    catchUpEnergy();
    countries_ = engine::FileUtils::getInstance()->getValueMapFromFile(kCountryTable);
    keyboardLevel_ = 0;
    currentUser_.name = getValue(state_keys::kUserName);
    currentUser_.nationality = getValue(state_keys::kUserNationality);
    currentUser_.gid = getValue(state_keys::kUserGid);
    return loaded_;
}

// Derives energy from the time left until it is full, not from time passed since the last session,
// so running it again at the same moment gives the same count. A count already at the maximum or
// above is left unchanged.
void GameState::catchUpEnergy() {
    if (getEnergyCount() >= kMaxEnergy) {
        return;
    }
    const int64_t remaining = getEnergyFullTime() - now();
    if (remaining < 0) {
        setEnergyCount(kMaxEnergy);
        return;
    }
    // Rounds up, because a point still being won back is not there yet. With 301 seconds left,
    // (301 + 299) / 300 is 2 missing, so energy becomes 18; with exactly 300 left it becomes 19.
    const int64_t missing = (remaining + kSecondsPerEnergy - 1) / kSecondsPerEnergy;
    // From 5701 seconds on, 20 or more points are missing, and the stored count stays instead of
    // being set to zero or below.
    if (missing <= kMaxEnergy - 1) {
        setEnergyCount(kMaxEnergy - static_cast<int>(missing));
    }
}

void GameState::saveValue(const std::string& key, const std::string& value) {
    // The database goes first, so the cache does not show a value that was not stored. The caller
    // gets no result; after a failure getValue still returns the earlier value.
    if (storeStateValue(database(), key, value)) {
        cache_[key] = value;
    }
}

void GameState::insertValueIntoDB(const std::string& key, const std::string& value) {
    if (insertStateRow(database(), key, value)) {
        cache_[key] = value;
    }
}

bool GameState::insertValueIfMissing(const std::string& key, const std::string& value) {
    const int rows = countStateRows(database(), key);
    if (rows != 0) {
        // An existing row answers true without its value being cached here; loadGameState brings
        // that in. A negative count answers false, and no row is added.
        return rows > 0;
    }
    if (!insertStateRow(database(), key, value)) {
        return false;
    }
    cache_[key] = value;
    return true;
}

// A key that is missing and a key stored with an empty text look the same to the caller.
std::string GameState::getValue(const std::string& key) const {
    const auto found = cache_.find(key);
    return found != cache_.end() ? found->second : std::string();
}

// Numbers are cached as decimal text and parsed again on each read, so saveInt must write what
// parseDecimal can read.
int GameState::getInt(const char* key) const {
    return parseDecimal(getValue(key));
}

void GameState::saveInt(const char* key, int value) {
    saveValue(key, toDecimal(value));
}

int GameState::getCoin() const {
    return getInt(state_keys::kCoin);
}
void GameState::saveCoin(int coins) {
    saveInt(state_keys::kCoin, coins);
}
int GameState::getPlayCount() const {
    return getInt(state_keys::kPlayCount);
}
void GameState::savePlayCount(int count) {
    saveInt(state_keys::kPlayCount, count);
}
int GameState::getBestScore() const {
    return getInt(state_keys::kBestScore);
}
void GameState::saveBestScore(int score) {
    saveInt(state_keys::kBestScore, score);
}
int GameState::getSkilledBestScore() const {
    return getInt(state_keys::kSkilledBestScore);
}
void GameState::saveSkilledBestScore(int score) {
    saveInt(state_keys::kSkilledBestScore, score);
}
int GameState::getMasterBestScore() const {
    return getInt(state_keys::kMasterBestScore);
}
void GameState::saveMasterBestScore(int score) {
    saveInt(state_keys::kMasterBestScore, score);
}
int GameState::getPerfectBestScore() const {
    return getInt(state_keys::kPerfectBestScore);
}
void GameState::savePerfectBestScore(int score) {
    saveInt(state_keys::kPerfectBestScore, score);
}
int GameState::getEnergyCount() const {
    return getInt(state_keys::kEnergy);
}
void GameState::setEnergyCount(int energy) {
    saveInt(state_keys::kEnergy, energy);
}
int GameState::getEnergyFullTime() const {
    return getInt(state_keys::kEnergyFullTime);
}
void GameState::setEnergyFullTime(int unixSeconds) {
    saveInt(state_keys::kEnergyFullTime, unixSeconds);
}
std::string GameState::getTheDrink() const {
    return getValue(state_keys::kTheDrink);
}
void GameState::saveTheDrink(const std::string& nameKey) {
    saveValue(state_keys::kTheDrink, nameKey);
}

// The current player takes the new name even when the database refuses it, so until the next load
// the two can differ.
void GameState::setUserName(const std::string& name) {
    currentUser_.name = name;
    saveValue(state_keys::kUserName, name);
}

void GameState::setUserNationality(const std::string& code) {
    currentUser_.nationality = code;
    saveValue(state_keys::kUserNationality, code);
}

void GameState::setUserRank(const std::string& rank) {
    currentUser_.rank = rank;
}

void GameState::setUserIcon(const std::string& icon) {
    currentUser_.icon = icon;
}

std::string GameState::getUid() const {
    return host_.deviceId ? host_.deviceId() : std::string();
}

// The table is read by loadGameState, so before that each code gives the fallback. The same
// happens when no host query is connected.
std::string GameState::getCurrentCountryCode() const {
    const std::string code = upperCase(host_.countryCode ? host_.countryCode() : std::string());
    return countries_.count(code) != 0 ? code : kFallbackCountry;
}

std::string GameState::countryField(const std::string& code, const char* field) const {
    auto found = countries_.find(upperCase(code));
    if (found == countries_.end()) {
        // An unknown code takes the fallback country's entry. If the table lacks that one too, the
        // answer is the empty text.
        found = countries_.find(kFallbackCountry);
    }
    return found != countries_.end() ? found->second[field].asString() : std::string();
}

std::string GameState::getCountryName(const std::string& code) const {
    return countryField(code, "name");
}

std::string GameState::getCountryFlag(const std::string& code) const {
    return countryField(code, "nationalFlag");
}

bool GameState::getRewardState() const {
    // Widened to 64 bits before the addition so that a large stored time cannot overflow. The
    // comparison is strict: after a reward at 1000, 1060 is still too early and 1061 is enough.
    return now() > static_cast<int64_t>(settings::read(settings::kRewardTime)) + kRewardPause;
}

// With the last reward at 1000 and the clock at 1020 this gives 40. The early return keeps a
// reward long past from giving a negative number.
int GameState::getRewardTime() const {
    if (getRewardState()) {
        return 0;
    }
    return static_cast<int>(settings::read(settings::kRewardTime) + kRewardPause - now());
}

bool GameState::getHighLevelCoverState() const {
    engine::log("GameState::getHighLevelCoverState=%d", coverState_ ? 1 : 0);
    return coverState_;
}

void GameState::setHighLevelCoverState(bool covered) {
    engine::log("GameState::setHighLevelCoverState=%d", covered ? 1 : 0);
    coverState_ = covered;
}

}  // namespace zubrel
