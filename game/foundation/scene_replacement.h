#pragma once
// Every scene change of the game, and the host's requests to squeeze the view for its banner.

#include <string>

namespace engine {
class Scene;
}

/// The vertical scale the view is squeezed to for the host's banner.
inline constexpr float kBannerScaleY = 0.85f;

/// Shows `scene` in place of the running one: the first scene simply runs; the scene that is
/// already about to be shown changes nothing; otherwise the replaced scene's actions stop and its
/// vertical scale goes back to 1.0, and the new scene takes the vertical scale of "Scale_Ratio"
/// (1.0 when it is missing).
/// Transitions hand their target scene over through it. Null does nothing. Frame thread only.
void ReplaceScene(engine::Scene* scene);

/// The host's request to show the view at `percent` (decimal text) of its height; safe from any
/// thread. It takes effect on the frame thread, after the requests that came before it: before any
/// scene runs it calls the host's AndroidJNI taskbarRemoveCallback, else it rescales the running
/// scene (demoClass::ScaleMyView_Global).
void ScaleMyView(const std::string& percent);
