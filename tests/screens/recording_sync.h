// Profile requests recorded instead of sent, for screens that upload the profile.
#pragma once

#include <string>
#include <vector>

#include "app/profile_sync.h"

namespace screens_testing {

class RecordingSync final : public zubrel::ProfileSync {
  public:
    explicit RecordingSync(std::vector<std::string>& calls) : calls_(calls) {}
    void updateUserInfo() override { calls_.emplace_back("updateUserInfo"); }
    void getRAnvoUserInfo() override { calls_.emplace_back("getRAnvoUserInfo"); }
    void getUserInfoFromServer() override { calls_.emplace_back("getUserInfoFromServer"); }
    void getAppAnnouncement() override { calls_.emplace_back("getAppAnnouncement"); }

  private:
    std::vector<std::string>& calls_;
};

}  // namespace screens_testing
