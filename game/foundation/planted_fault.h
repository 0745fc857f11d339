#pragma once
// Faults a test build can plant in the game, one at a time, so that a test shows the storm still
// catches each of them. Builds without tests (ZEN_FAULT_HOOKS unset) compile none of them.

enum class Fault {
  None,
  GardenIgnoresLevelExit,  // the garden never turns its level-exit button on
  NoLeavesLevelPaused,     // NO on the level question leaves the level standing still
  MapDeafAfterBackground,  // the level map takes no touch after a trip to the background
};

#if defined(ZEN_FAULT_HOOKS)
/// The fault this process plays with: None unless a test plants one.
Fault& PlantedFault();
inline bool Planted(Fault fault) {
  return PlantedFault() == fault;
}
#else
constexpr bool Planted(Fault) {
  return false;
}
#endif
