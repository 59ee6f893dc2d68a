#include "saver/rules/SharedDraws.h"

#include <algorithm>
#include <utility>

namespace palvina {

std::shared_ptr<SharedDraws> SharedDraws::create(RandomBelow source)
{
    return std::shared_ptr<SharedDraws>(new SharedDraws(std::move(source)));
}

SharedDraws::SharedDraws(RandomBelow source)
    : source_(std::move(source))
{
}

RandomBelow SharedDraws::reader()
{
    const std::size_t index = readerNext_.size();
    readerNext_.push_back(firstKept_);
    return [self = shared_from_this(), index](int n) { return self->take(index, n); };
}

int SharedDraws::take(std::size_t reader, int n)
{
    const std::size_t at = readerNext_[reader]++;
    if (at == firstKept_ + draws_.size()) {
        draws_.push_back({n, source_(n)});
    }
    const Draw draw = draws_[at - firstKept_];
    // Readers that ask the same questions get the same answers; one that asks another range
    // (it should not happen) still gets a number in its own range.
    const int value = draw.n == n ? draw.value : draw.value % std::max(n, 1);
    const std::size_t slowest = *std::min_element(readerNext_.begin(), readerNext_.end());
    while (firstKept_ < slowest && !draws_.empty()) {
        draws_.pop_front();
        ++firstKept_;
    }
    return value;
}

} // namespace palvina
