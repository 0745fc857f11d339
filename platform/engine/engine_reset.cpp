/*
 * Returns each engine singleton and replaceable back end to its starting state through its own
 * reset call or setter.
 */
#include "platform/engine/engine_reset.h"

#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/font_cache.h"
#include "platform/engine/host_calls.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/random.h"
#include "platform/engine/settings.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/trace.h"
#include "platform/engine/url_opener.h"

namespace engine {

void ResetEngineState() {
  Director::instance().reset();
  Random::instance().reset();
  TextureCache::instance().releaseAll();
  // Closes the fonts too, so a TTF_Font pointer kept from before this call must not be used
  // afterwards.
  FontCache::instance().clear();
  forgetReportedBlends();
  Files& files = Files::instance();
  files.setSearchPaths({});
  // An empty folder makes writableDir() work it out from the environment again on its next call.
  files.setWritableDir({});
  files.forgetReportedMissing();
  setTraceSink({});
  Audio& audio = Audio::instance();
  audio.setBackend(nullptr);
  audio.setBackgroundMusicVolume(1);
  audio.setEffectsVolume(1);
  setHostCallBackend(nullptr);
  setUrlOpener(nullptr);
  Settings::instance().setStore(nullptr);
}

}  // namespace engine
