#pragma once
// The game's calls to the host: each operation calls one static method of a host class through
// the engine's host calls. A method the host lacks is skipped and the game goes on. Frame thread
// only.

#include <string>

class demoClass {
 public:
  /// Tells the host whether the title screen is showing (AppActivity mainScreenTrue or
  /// mainScreenFalse, "()V").
  static void BrivoPromotion_ShowHomeScreenPopup(bool isMainScreen);
  /// Asks the host for a full-screen ad (BrivoActivity showInterstitialAd "()V"); returns at once.
  static void ShowFullScreenAd();
  /// Hands the back key on the title screen to the host (AppActivity getInstance "()V").
  static void getInstance();
  /// Reports a tap on the more-apps button (AppActivity MoreAppBTNOnClickListenerF "()V"); the
  /// flag is not passed on.
  static void MoreAppBTNOnClickListener(bool flag);
  /// Applies the host's last view-scale request to the running scene (defined with the scene
  /// replacement, scene_replacement.cpp).
  static void ScaleMyView_Global();
  static void BrivoPromotion_HideMoreButton();
  static void BrivoPromotion_ShowMoreButton();
  static void LoadBrivoPromotion();
  static void Initialize_AdmobBanner();

  /// The length of a sound as the host's media class tells it (MediaManager getTotalDuration
  /// "(Ljava/lang/String;)F"); 0 when the host lacks the method.
  static float GetSoundDuration(const std::string& fileName);
  static void signIn();
  static void signOut();
  /// Always true.
  static bool isSignInLeaderboard();
  static void submitScore(int score, const std::string& boardName);
  static void showLeaderboard(const std::string& boardName);
  static void rateThisApp();
  static void Show_Banner();
  static void Hide_Banner();
  /// Asks the host to check the connection (BrivoActivity isInternetAvailable "()V"); the answer
  /// comes back through the host's entry points, so this answers false.
  static bool CheckInternetConnection();
  /// Multitouch on or off on the engine's host-side GL view (multitouchon / multitouchoff).
  static void setMultiTouchOn(bool enabled);
  /// Always true.
  static bool isAdVisible();
  static bool isGameAvailable(const std::string& name);
  /// Always empty.
  static std::string addPath();
  static void OpenCamera();
  static void CloseCamera();
  static void saveToGallry(const std::string& text);
  static void My_LanguageCodeIs(int code);
  static void Open_Share_Sheet();
  static void StartAnimation();
  static void StopAnimation();
};
