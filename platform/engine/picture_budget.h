#pragma once
// How many decoded pixels the pictures read from files hold at once, with a bound far above what
// the game shows at a time (its whole pack holds 62 million pixels) and far below what would
// exhaust a machine. Safe to use from any thread.

#include <string>
#include <utility>

namespace engine {

/// The most decoded pixels held at once: 128 million, 512 MB.
inline constexpr long long kMaxHeldPicturePixels = 1LL << 27;

/// Counts `pixels` more as held, when that stays within kMaxHeldPicturePixels; false (and nothing
/// counted, with the reason in `fault`) when it would not.
bool holdPicturePixels(long long pixels, std::string& fault);
/// Counts `pixels` as held no more.
void releasePicturePixels(long long pixels);
/// The decoded pixels held now.
long long heldPicturePixels();

/// Pixels counted as held while a picture is decoded: no longer counted when the hold goes, unless
/// they were kept (by the texture that holds them from then on).
class PictureHold {
 public:
  /// Takes over `pixels` already counted by holdPicturePixels().
  explicit PictureHold(long long pixels) : pixels_(pixels) {}
  /// Releases the pixels unless they were kept.
  ~PictureHold() { releasePicturePixels(pixels_); }
  PictureHold(const PictureHold&) = delete;
  PictureHold& operator=(const PictureHold&) = delete;
  /// The pixels, which the caller releases from now on.
  long long keep() { return std::exchange(pixels_, 0); }

 private:
  long long pixels_;
};

}  // namespace engine
