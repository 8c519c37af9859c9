#pragma once
// A stable sort that never allocates, for the short lists sorted every frame (volumes, passes,
// cameras). std::stable_sort takes a temporary buffer from the heap on every call.
#include <iterator>
#include <utility>

namespace engine {

template <class It, class Less>
void StableSortSmall(It first, It last, Less less) {
    for (It i = first; i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        while (j != first && less(value, *std::prev(j))) {
            *j = std::move(*std::prev(j));
            --j;
        }
        *j = std::move(value);
    }
}

}  // namespace engine
