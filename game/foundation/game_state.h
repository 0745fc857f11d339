#pragma once
// The state every screen shares: plain process-wide globals with fixed initial values. Nothing of
// it is stored; every launch starts from these values. All are read and written on the frame
// thread, except the host-set flags, which are atomics because the host writes them from its own
// thread. The host's texts and lists reach the frame thread as posted tasks before they are stored.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"

namespace skeleton {
class SkeletonData;
}

// The player's contestant: 1 India, 2 United States, 3 England.
extern int WhichCharacter;
// No contestant has been chosen in this run.
extern bool isReset;
// The next level of the level map, 0 to 11.
extern int is_Level;
// A prize wheel has just closed a level.
extern bool is_Level_got_Price;
// The level being started, 0 to 10.
extern int WhichLevel;
// The introduction card to show next, 1 to 18.
extern int WhichIntroduction;
// [1] first sports round, [2] second sports round, [3] farming choice; [0] and [4] unused.
extern int WhichSubLevel[5];
// Position in the first sports round: 1 running, 2 swimming, 3 football.
extern int VarSport1View;
// Position in the second sports round: 1 horse race, 2 cycling.
extern int VarSport2View;
// The event the judges' score board scores, 1 to 6.
extern int WhichScoreBoard;
// The player's contestant won the last scored event.
extern bool isWin;
// [1..3]: each contestant's contest total.
extern int FinalTotalScore[30];
// Sums kept by the score board: per contestant, and per contestant and judge.
extern int TotalScore[30];
extern int JudgeTotalScore[20][30];
// The crowned contestant, 1 to 3.
extern int Which_Char_Win;
// The prize number won on the last prize wheel; -1 before the first spin.
extern int temp_string;
// Music switch and voice/sound-effect switch.
extern bool isPlayBackground;
extern bool isPlayVocal;
// Narrow-screen layout: every screen squeezes its layer to 80 % width, corner buttons move out.
extern bool isIphone5;
extern bool isIphone6;
extern int I5_Width;
extern int I5_Height;
extern float BtnScaleY;
// The title screen is showing; its one-time squeeze is done; its popup step ran.
extern bool isMainScreen;
extern bool isFirstTimeScale;
extern bool isFirstTime;
// Set by the host from its own thread.
extern std::atomic<bool> isshowFullAdAtLevelScreenFromService;
extern std::atomic<bool> isMoreAppShowFromService;
extern std::atomic<bool> FullAdClosed;
// The more-apps button picture and the host's more-apps lists (stored on the frame thread).
extern std::string MoreAppPath;
extern std::vector<std::string> MoreAppImgPath;
extern std::vector<std::string> MoreAppImgUrl;
extern std::vector<std::string> MoreAppBTNImgPath;
extern std::vector<std::string> MoreAppBTNImgUrl;
extern std::vector<int> MoreAppExtras;
extern int MoreInterstitialDisplayRate;
extern int MoreInterstitialRefreshRate;
extern int MoreBTNRefreshRate;
// The host's last view-scale request in percent, plus 1; a request was made.
extern float ScalePixels;
extern bool IsScaleWithAnimation;
// Window width and height at launch.
extern float GlobalSizeX;
extern float GlobalSizeY;
// Language and layout switches of the loading banner.
extern int LanguageID;
extern bool isIphone;
// Chooses a picture of the exit popup.
extern bool IsWellDonePopup;
// Kept for host features this game leaves unused; nothing reads them. The screen size, the
// accelerometer's last reading, tower spots, the activity picked, whether the language follows
// the device's, whether the host has a promotion, and how many full-screen ads were closed.
extern engine::Size My_ScreenSize;
extern float AccelerometerX;
extern float AccelerometerY;
extern float AccelerometerZ;
extern std::vector<engine::Vec2> towerPositions;
extern int WhichActivitySelect;
extern bool isLanguageByDevice;
extern bool isbrivoPromotionExist;
extern int FullAdClosedCount;

// Slots of parsed skeleton data held by the skeleton-data cache (slot 0 stays empty).
inline constexpr int kSkeletonDataSlots = 200;
extern std::shared_ptr<const skeleton::SkeletonData> mydata[kSkeletonDataSlots];

/// Puts every global back to its initial value (the library-load state; tests start from it).
void ResetGameState();
