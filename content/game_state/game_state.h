// The player's persistent progress and identity, mirrored from the `game_state` table.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "content/game_state/person.h"
#include "engine/base/value.h"
#include "engine/scene/node.h"
#include "protocol/url_layout.h"

namespace engine {
struct HttpResponse;
}

namespace zubrel {

namespace protocol {
class JsonObject;
}
class GameState;

// What the profile requests' answers need beyond the game state: the screens' overlay and
// announcement dialog, and the publisher kit's account. Start-up fills them; an empty one
// does nothing (no kit: no social picture).
struct ProfileHooks {
    std::function<void()> hideLoading;
    // Shows the "announce" object of a get_announce answer (it has a "title").
    std::function<void(const protocol::JsonObject& announce)> showAnnouncement;
    // Whether the kit reports a valid login.
    std::function<bool()> kitSessionIsValid;
    // Asks the kit for the current user; it answers through getCurrentUserOnComplete or
    // getCurrentUserOnError on the given state.
    std::function<void(GameState& state)> requestCurrentUser;
};

// Questions only the host can answer; empty functions answer with the empty text.
struct HostQueries {
    // The device id, used as the player's uid towards the game server.
    std::function<std::string()> deviceId;
    // The device's two-letter country code, any case.
    std::function<std::string()> countryCode;
};

// Holds every `game_state` value in memory and writes each change straight to the database.
class GameState : public engine::Node {
  public:
    // Full energy, and the seconds it takes to win back one point.
    static constexpr int kMaxEnergy = 20;
    static constexpr int kSecondsPerEnergy = 300;

    // The process-wide state; the first call of the process also writes the first-start
    // rows and defaults.
    static GameState* getInstance();
    // Drops the singleton so the next getInstance starts as a new process would.
    static void destroyInstance();

    // Loads the rows into the cache once per process, then catches up energy, reads the
    // country table and fills the current player; true when the rows were read.
    bool loadGameState();

    // Writes one value to every row of the key (adding a row when it has none) and caches
    // it; on failure logs and keeps the cached value.
    void saveValue(const std::string& key, const std::string& value);
    // Adds a row and caches the value; on failure logs and keeps the cached value.
    void insertValueIntoDB(const std::string& key, const std::string& value);
    // Adds a row only when the key has none, so a value kept in the database always wins over
    // a default; true when the key has a row afterwards.
    bool insertValueIfMissing(const std::string& key, const std::string& value);
    // The daily bonus was paid at `unixSeconds`: kept in the settings and in the database.
    void recordBonusPaid(int unixSeconds);
    // The cached value; empty for a key not in the cache.
    std::string getValue(const std::string& key) const;

    int getCoin() const;
    void saveCoin(int coins);
    // Finished rounds, for the advertising rhythm.
    int getPlayCount() const;
    void savePlayCount(int count);
    int getBestScore() const;
    void saveBestScore(int score);
    int getSkilledBestScore() const;
    void saveSkilledBestScore(int score);
    int getMasterBestScore() const;
    void saveMasterBestScore(int score);
    int getPerfectBestScore() const;
    void savePerfectBestScore(int score);
    int getEnergyCount() const;
    void setEnergyCount(int energy);
    // Unix seconds at which energy is full again.
    int getEnergyFullTime() const;
    void setEnergyFullTime(int unixSeconds);
    // The name_key of the selected drink.
    std::string getTheDrink() const;
    void saveTheDrink(const std::string& nameKey);

    // Update the current player and the database row.
    void setUserName(const std::string& name);
    void setUserNationality(const std::string& code);
    // Update the current player only.
    void setUserRank(const std::string& rank);
    void setUserIcon(const std::string& icon);
    // The player's id in the publisher's platform (memory only).
    void setRVid(const std::string& id) { rvid_ = id; }
    const std::string& getRVid() const { return rvid_; }
    // The local player as shown in profile, rankings and PVP.
    Person& getCurrentUserInfo() { return currentUser_; }

    // Connects the host's answers (device id, device country).
    void setHostQueries(HostQueries queries) { host_ = std::move(queries); }
    // The device id reported by the host.
    std::string getUid() const;

    // The complete URL of a game server request: the caller's identity, a fresh nonce, the
    // signature, then the parameters in name order, their values placed as given (callers
    // encode them, see docs/protocol.md). Empty, and logged, when the configured server
    // address is not https (plain http only on loopback) or no nonce can be made; an empty
    // URL is answered by the HTTP client as a failed request.
    std::string getUrl(const std::string& method, const protocol::Parameters& params = {}) const;
    // A new nonce, timed by the real clock; empty when the random source fails.
    std::string getNonce() const;
    // The signature of a request of this method with this nonce.
    std::string getSig(const std::string& method, const std::string& nonce) const;

    // The profile on the game server (these and their handlers live with the online services).
    // Start-up fills each hook; the kit's account hooks and the screens' are set apart.
    ProfileHooks& profileHooks() { return profileHooks_; }
    // Uploads the current name, nationality and icon (update_user). One upload at a time:
    // asked again while one is on its way, it sends the profile as it then is once the
    // answer is in, so a slow earlier upload never lands after a later one.
    void updateUserInfo();
    // Fetches the profile and the server id (get_user).
    void getUserInfoFromServer();
    // Fetches the announcement for the current language (get_announce).
    void getAppAnnouncement();
    // Asks the publisher kit for the current user, whose social id gives the player's picture.
    void getRAnvoUserInfo();
    void onUpdateUserInfoComplete(engine::HttpResponse& response);
    void onGetUserInfoFromServerComplete(engine::HttpResponse& response);
    void onGetAppAnnouncementComplete(engine::HttpResponse& response);
    void getCurrentUserOnComplete(engine::Node* node, const engine::Value& dictionary);
    void getCurrentUserOnError(engine::Node* node, const engine::Value& dictionary);

    // The device's country if the table knows it, otherwise "US".
    std::string getCurrentCountryCode() const;
    // The country's name and flag picture; codes in any case, unknown ones give "US"'s.
    std::string getCountryName(const std::string& code) const;
    std::string getCountryFlag(const std::string& code) const;

    // True when a video reward may be paid again (more than 60 s after the last one).
    bool getRewardState() const;
    // Seconds until the next video reward; 0 when one is available.
    int getRewardTime() const;

    // Depth of open layers for the back key (memory only; reset by loadGameState).
    int getCurrentKeyboardLevel() const { return keyboardLevel_; }
    void setCurrentKeyboardLevel(int level) { keyboardLevel_ = level; }
    // Whether a covering layer is up (memory only).
    bool getHighLevelCoverState() const;
    void setHighLevelCoverState(bool covered);

  private:
    GameState() = default;
    void writeFirstStartRows();
    bool storedUserNameIsNotTheDefault();
    void restoreLastBonusTime();
    void catchUpEnergy();
    int getInt(const char* key) const;
    void saveInt(const char* key, int value);
    std::string countryField(const std::string& code, const char* field) const;

    std::map<std::string, std::string> cache_;
    bool loaded_ = false;
    Person currentUser_;
    std::string rvid_;
    engine::ValueMap countries_;
    HostQueries host_;
    ProfileHooks profileHooks_;
    bool uploadInFlight_ = false;
    bool uploadPending_ = false;
    int keyboardLevel_ = 0;
    bool coverState_ = false;
};

}  // namespace zubrel
