/*
 * Defines the globals the screens share and gives them their starting values in one function. That
 * function runs once while the library loads and can be called again to start afresh. The
 * definitions carry no initial values of their own, so the function is the single place to look
 * them up or change them.
 */
#include "game/foundation/game_state.h"

#include <algorithm>

int WhichCharacter;
bool isReset;
int is_Level;
bool is_Level_got_Price;
int WhichLevel;
int WhichIntroduction;
int WhichSubLevel[5];
int VarSport1View;
int VarSport2View;
int WhichScoreBoard;
bool isWin;
int FinalTotalScore[30];
int TotalScore[30];
int JudgeTotalScore[20][30];
int Which_Char_Win;
int temp_string;
bool isPlayBackground;
bool isPlayVocal;
bool isIphone5;
bool isIphone6;
int I5_Width;
int I5_Height;
float BtnScaleY;
bool isMainScreen;
bool isFirstTimeScale;
bool isFirstTime;
std::atomic<bool> isshowFullAdAtLevelScreenFromService;
std::atomic<bool> isMoreAppShowFromService;
std::atomic<bool> FullAdClosed;
std::string MoreAppPath;
std::vector<std::string> MoreAppImgPath;
std::vector<std::string> MoreAppImgUrl;
std::vector<std::string> MoreAppBTNImgPath;
std::vector<std::string> MoreAppBTNImgUrl;
std::vector<int> MoreAppExtras;
int MoreInterstitialDisplayRate;
int MoreInterstitialRefreshRate;
int MoreBTNRefreshRate;
float ScalePixels;
bool IsScaleWithAnimation;
float GlobalSizeX;
float GlobalSizeY;
int LanguageID;
bool isIphone;
bool IsWellDonePopup;
// Each slot shares ownership, so emptying it frees the parsed data only when no other holder
// remains.
std::shared_ptr<const skeleton::SkeletonData> mydata[kSkeletonDataSlots];

namespace {
// Sets the initial values when the library loads.
const bool initialised = (ResetGameState(), true);
}  // namespace

// The load-time call sits below the definitions because objects in one source file are initialised
// in order; placed above them, it would clear strings and vectors not yet constructed. A new
// global needs a line here too, or a later reset leaves its old value in place.
void ResetGameState() {
  WhichCharacter = 1;
  isReset = true;
  is_Level = 0;
  is_Level_got_Price = false;
  WhichLevel = 1;
  WhichIntroduction = 0;
  std::fill(std::begin(WhichSubLevel), std::end(WhichSubLevel), 0);
  VarSport1View = 0;
  VarSport2View = 0;
  WhichScoreBoard = 1;
  isWin = false;
  std::fill(std::begin(FinalTotalScore), std::end(FinalTotalScore), 0);
  std::fill(std::begin(TotalScore), std::end(TotalScore), 0);
  // The table is two-dimensional, so it is filled one row of 30 at a time.
  for (auto& row : JudgeTotalScore) std::fill(std::begin(row), std::end(row), 0);
  Which_Char_Win = 1;
  temp_string = -1;
  isPlayBackground = true;
  isPlayVocal = true;
  isIphone5 = false;
  isIphone6 = false;
  I5_Width = 0;
  I5_Height = 0;
  BtnScaleY = 1.0f;
  isMainScreen = true;
  isFirstTimeScale = false;
  isFirstTime = false;
  // These are three separate atomic stores, so another thread may see some flags reset before the
  // others.
  isshowFullAdAtLevelScreenFromService = false;
  isMoreAppShowFromService = false;
  FullAdClosed = false;
  MoreAppPath.clear();
  MoreAppImgPath.clear();
  MoreAppImgUrl.clear();
  MoreAppBTNImgPath.clear();
  MoreAppBTNImgUrl.clear();
  MoreAppExtras.clear();
  MoreInterstitialDisplayRate = 3;
  MoreInterstitialRefreshRate = 3;
  MoreBTNRefreshRate = 3;
  ScalePixels = 100.0f;
  IsScaleWithAnimation = false;
  GlobalSizeX = 0;
  GlobalSizeY = 0;
  LanguageID = 10;
  isIphone = false;
  IsWellDonePopup = false;
  for (auto& slot : mydata) slot.reset();
}
