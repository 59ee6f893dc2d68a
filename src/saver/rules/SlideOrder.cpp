/*
 * Picks slide indices and transition styles, taking all randomness from the caller's RandomBelow,
 * so the same source gives the same sequence.
 */
#include "saver/rules/SlideOrder.h"

namespace palvina {

int FirstSlideIndex(int mediaOrder, int count, const RandomBelow& random)
{
    if (mediaOrder == 0 || count <= 0) {
        return 0;
    }
    return random(count);
}

int NextSlideIndex(int mediaOrder, int current, int count, const RandomBelow& random)
{
    // An empty list keeps the current index and never calls random.
    if (count <= 0) {
        return current;
    }
    switch (mediaOrder) {
    case 0:
    case 2:
        return current + 1 >= count ? 0 : current + 1;
    case 1:
        return random(count);
    default:
        return current;
    }
}

int RandomTransitionStyle(const RandomBelow& random)
{
    return 150 - random(150);
}

} // namespace palvina
