/*
 * Holds the fixed layout of the cooking table and splits one shuffled list of kinds between the
 * cooks. The functions keep no changing state, so they can be called in any order; the shuffle
 * itself is the caller's job.
 */
#include "game/stage/cooking_table.h"

int KindZone(int kind) {
  if (kind >= 1 && kind <= 5) return 1;
  if (kind >= 6 && kind <= 10) return 2;
  // The upper bound follows kCookingKinds, so raising that constant widens zone 3, while a new
  // kind without its own row in kPlaces would have no places.
  if (kind >= 11 && kind <= kCookingKinds) return 3;
  return 0;
}

const std::vector<engine::Vec2>& IngredientPlaces(int kind) {
  // The empty row 0 lets a kind index its row directly. The table is built once, on the first
  // call, and returned references stay valid afterwards.
  static const std::vector<engine::Vec2> kPlaces[kCookingKinds + 1] = {
      {},
      {{772, 388}, {801, 388}, {828, 388}, {858, 388}, {788, 381}, {815, 381}, {842, 381}},
      {{760, 337}, {774, 326}, {801, 326}},
      {{827, 335}, {861, 339}, {850, 329}},
      {{751, 275}, {784, 269}, {764, 264}},
      {{823, 271}, {867, 271}, {847, 267}},
      {{484, 401}, {513, 401}, {545, 401}, {499, 392}, {528, 395}},
      {{476, 324}, {475, 338}},
      {{555, 340}, {535, 334}},
      {{452, 278}, {492, 270}, {462, 269}},
      {{536, 273}, {575, 279}, {562, 271}},
      {{176, 396},
       {198, 396},
       {219, 396},
       {240, 396},
       {262, 396},
       {189, 387},
       {209, 387},
       {228, 387},
       {247, 387}},
      {{159, 337}, {166, 342}, {175, 335}, {184, 335}, {192, 336}, {179, 346}},
      {{207, 327}, {216, 332}, {229, 336}, {214, 328}, {225, 329}, {243, 329}, {234, 327}},
      {{260, 332}, {267, 336}, {273, 340}, {281, 339}, {289, 339}, {297, 337}, {277, 332}},
      {{156, 276},
       {168, 283},
       {179, 283},
       {158, 275},
       {164, 277},
       {174, 278},
       {182, 279},
       {194, 278},
       {164, 270},
       {173, 269},
       {186, 270},
       {194, 272}},
      {{216, 273}, {225, 273}, {238, 269}, {214, 260}, {226, 259}, {238, 265}},
      {{259, 272}, {267, 274}, {276, 274}, {285, 276}, {293, 276}, {299, 271}, {276, 267}},
  };
  static const std::vector<engine::Vec2> kNone;
  return kind >= 1 && kind <= kCookingKinds ? kPlaces[kind] : kNone;
}

std::array<int, 2> ComputerCooks(int player) {
  switch (player) {
    case 2:
      return {1, 3};
    case 3:
      return {1, 2};
    default:
      return {2, 3};
  }
}

CookingOrders OrdersFrom(const std::vector<int>& kindOrder) {
  // Yields 0, which is no kind, instead of reading past the end of a short order.
  auto element = [&](size_t i) { return i < kindOrder.size() ? kindOrder[i] : 0; };
  CookingOrders orders;
  for (size_t i = 0; i < kKindsPerCook; ++i) {
    orders.first[i] = element(i);
    // The offsets 4 and 8 are one and two times kKindsPerCook and must change with it, or the
    // slices overlap. For i = 1 the cooks get elements 1, 5 and 9; with no duplicates in the
    // order, no two cooks share a kind.
    orders.second[i] = element(i + 4);
    orders.player[i] = element(i + 8);
  }
  return orders;
}
