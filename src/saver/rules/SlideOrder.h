#pragma once

#include <functional>

namespace palvina {

// A uniform random whole number from 0 to n - 1 (n >= 1).
using RandomBelow = std::function<int(int n)>;

// The first picture of the show: entry 0 for MediaOrder 0, a random entry for any other value.
// Only asked for a list with count >= 1.
int FirstSlideIndex(int mediaOrder, int count, const RandomBelow& random);

// The picture after `current`: MediaOrder 0 or 2 the next entry, back to 0 after the last;
// 1 a random entry (possibly the same one); any other value `current` again.
int NextSlideIndex(int mediaOrder, int current, int count, const RandomBelow& random);

// A transition style for the next picture, uniformly one of 1 to 150: 150 - r, r from 0 to 149.
int RandomTransitionStyle(const RandomBelow& random);

} // namespace palvina
