#pragma once
// A sorted vector of int used as a set: binary search for the lower bound, insertion when absent.
#include <cstddef>
#include <utility>
#include <vector>

namespace SortedIntSet
{
// Answers the value's position in the set and whether it was inserted (false when it was there already).
std::pair<size_t, bool> Insert(std::vector<int>& set, int value);
bool Contains(const std::vector<int>& set, int value);
} // namespace SortedIntSet
