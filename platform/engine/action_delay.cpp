/*
 * Waits by letting time elapse while the inherited update() does nothing.
 */
#include "platform/engine/action_delay.h"

namespace engine {

DelayTime* DelayTime::clone() const {
  return create(getDuration());
}

}  // namespace engine
