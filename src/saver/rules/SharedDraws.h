#pragma once

#include "saver/rules/SlideOrder.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace palvina {

// One series of random draws shared by several readers: each reader gets the same numbers in
// the same order, whichever asks first, so slideshows that make the same calls (one per
// monitor) show the same pictures with the same transitions. A draw is made from `source` when
// the first reader reaches it and kept until every reader has taken it.
class SharedDraws : public std::enable_shared_from_this<SharedDraws> {
public:
    static std::shared_ptr<SharedDraws> create(RandomBelow source);

    // A new reader. Make all readers before the first draw: a later one starts at the oldest
    // draw still kept. The reader keeps the series alive.
    RandomBelow reader();

    // Draws kept for readers that have not taken them yet.
    std::size_t keptDraws() const { return draws_.size(); }

private:
    struct Draw {
        int n = 0;
        int value = 0;
    };

    explicit SharedDraws(RandomBelow source);
    int take(std::size_t reader, int n);

    RandomBelow source_;
    std::deque<Draw> draws_;
    std::size_t firstKept_ = 0;              // the series number of draws_.front()
    std::vector<std::size_t> readerNext_;    // the series number each reader takes next
};

} // namespace palvina
