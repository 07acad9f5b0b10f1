#pragma once
// A fixed table's values as a managed array, filled once on first use from constant data and kept for the
// process; reading past its end raises the index error like any array.
#include <atomic>
#include <cstddef>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/MakeOnce.h"

template <typename T, size_t N>
managed::Array<T>* FixedTable(std::atomic<managed::Array<T>*>& slot, const T (&values)[N])
{
    return managed::MakeOnce(slot, [&values] {
        managed::Ref<managed::Array<T>> made = managed::Array<T>::New(static_cast<int32_t>(N));
        for (size_t i = 0; i < N; ++i)
            (*made)[static_cast<int32_t>(i)] = values[i];
        return made;
    });
}
