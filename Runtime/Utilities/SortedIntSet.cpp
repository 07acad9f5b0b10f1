#include "Runtime/Utilities/SortedIntSet.h"

#include <algorithm>

namespace SortedIntSet
{
std::pair<size_t, bool> Insert(std::vector<int>& set, int value)
{
    auto at = std::lower_bound(set.begin(), set.end(), value);
    const size_t position = size_t(at - set.begin());
    if (at != set.end() && *at == value)
        return {position, false};
    set.insert(at, value);
    return {position, true};
}

bool Contains(const std::vector<int>& set, int value)
{
    return std::binary_search(set.begin(), set.end(), value);
}
} // namespace SortedIntSet
