#pragma once
// Swap<T>: exchanges two values or references.
#include <utility>

template <typename T>
void Swap(T& a, T& b)
{
    T kept = std::move(a);
    a = std::move(b);
    b = std::move(kept);
}
