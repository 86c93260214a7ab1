// What the core does when the host activity calls back; main thread only.
#pragma once

namespace zubrel::host_answers {

// A rewarded video finished: it is worth this many coins, whatever video was shown.
inline constexpr int kVideoRewardCoins = 30;

// Pays the rewarded video to the screen waiting for it.
void giveReward();
// The host's own social share went through.
void facebookShareSuccess();
// The host's short-message share went through.
void twitterShareSuccess();
// The host confirmed the network time.
void checkNetworkTimeSuccess();
// The host answered the world-best score.
void getNetWorldBestScoreSuccess(int score);
// The host's video has loaded: the loading overlay can go.
void hideAdLoading();
// A full-screen advert the host showed has closed.
void interstitialDidDismissScreen();
// The leaderboard picture is ready: tells the result screen.
void showRankImg();
// The game picture is ready: tells the result screen.
void showGameImg();

}  // namespace zubrel::host_answers
