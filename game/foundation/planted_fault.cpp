/*
 * Keeps the current fault in one static that callers read or assign through a reference.
 */
#include "game/foundation/planted_fault.h"

#if defined(ZEN_FAULT_HOOKS)
Fault& PlantedFault() {
  static Fault fault = Fault::None;
  return fault;
}
#endif
