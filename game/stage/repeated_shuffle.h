#pragma once
// The stage shows' shuffled orders (catwalk poses, cooking ingredients, proposal lines, life-story
// chapters): the list 1..n shuffled a random number of times on the process-wide shuffle engine.
// That engine repeats its sequence on every launch; the varying number of passes is what makes the
// order differ between runs.

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

/// How many passes a repeated shuffle of at most `most` passes makes for the draws of `draw`: with
/// i counting from 1, a new r = draw() mod `most` + 1 is drawn before each pass and the passes stop
/// at the first r below i. Always 1 to `most` passes (`most` below 1 counts as 1), one draw more
/// than passes.
int ShuffleRepeats(int most, const std::function<uint32_t()>& draw);

/// One Fisher-Yates pass: each position p but the last is swapped with the one k places after it,
/// k drawn uniformly from 0 to the number of places after p.
void ShufflePass(std::vector<int>& list, std::mt19937& engine);

/// The list 1..n (empty for n below 1) after ShuffleRepeats(most) passes, the count drawn from the
/// engine's 32-bit source and the passes made on its shuffle engine. Always a permutation of 1..n.
std::vector<int> RepeatedShuffle(int n, int most);
