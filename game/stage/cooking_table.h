#pragma once
// The cooking competition's table and orders: the 88 ingredients of 17 kinds in three zones (kinds
// 1-5 on the right, 6-10 in the middle, 11-17 on the left), where they lie, and how one shuffled
// order of the kinds gives each cook his four different kinds.

#include <array>
#include <vector>

#include "platform/engine/geometry.h"

inline constexpr int kCookingKinds = 17;
inline constexpr int kCookingZones = 3;
inline constexpr int kCookingContestants = 3;
/// Kinds each cook fetches before he starts cooking.
inline constexpr int kKindsPerCook = 4;

/// The table zone of `kind`: 1 for kinds 1 to 5, 2 for 6 to 10, 3 for 11 to 17; 0 for any other.
int KindZone(int kind);

/// The window points of the ingredients of `kind`, instance 0 first; empty for a kind outside 1
/// to 17. Every kind has at least two.
const std::vector<engine::Vec2>& IngredientPlaces(int kind);

/// The two computer cooks when `player` (1 to 3) plays, in ascending order; a player outside 1 to
/// 3 counts as 1.
std::array<int, 2> ComputerCooks(int player);

/// Who fetches what, taken from a shuffled order of the 17 kinds.
struct CookingOrders {
  /// Elements 8 to 11: the player's kinds, asked for in this order.
  std::array<int, kKindsPerCook> player{};
  /// Elements 0 to 3: the first computer cook's kinds.
  std::array<int, kKindsPerCook> first{};
  /// Elements 4 to 7: the second computer cook's kinds.
  std::array<int, kKindsPerCook> second{};
};

/// The orders of `kindOrder` (at least 12 elements; missing elements give kind 0).
CookingOrders OrdersFrom(const std::vector<int>& kindOrder);
