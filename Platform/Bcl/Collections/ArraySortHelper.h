#pragma once
// The class library's introspective sort over a range of elements: median-of-three quicksort,
// insertion sort below 17 elements and heapsort past the depth limit, so that the order of
// equal elements is the one script code sees on the phone. The partition loops are bounded by
// the range as well as by their sentinels: a comparer that contradicts itself leaves some
// permutation of the elements, never a read or write outside them.
#include <cstdint>
#include <utility>

namespace bcl
{
// The depth limit's logarithm as the class library counts it (one more than floor(log2 n)).
inline int32_t SortDepthLog2(int32_t n)
{
    int32_t result = 0;
    while (n >= 1)
    {
        ++result;
        n /= 2;
    }
    return result;
}

// Compare(a, b) returns <0, 0 or >0; when it raises, the elements are left permuted, none lost.
template <typename E, typename Compare>
class IntrospectiveSorter
{
public:
    IntrospectiveSorter(E* keys, Compare& compare) : m_Keys(keys), m_Compare(compare) {}

    // Sorts keys[lo .. lo+length); arrayLength is the whole array's length (the depth limit).
    void Sort(int32_t lo, int32_t length, int32_t arrayLength)
    {
        if (length < 2)
            return;
        IntroSort(lo, lo + length - 1, 2 * SortDepthLog2(arrayLength));
    }

private:
    static constexpr int32_t kInsertionSortThreshold = 16;

    void SwapIfGreater(int32_t a, int32_t b)
    {
        if (a != b && m_Compare(m_Keys[a], m_Keys[b]) > 0)
            std::swap(m_Keys[a], m_Keys[b]);
    }
    void IntroSort(int32_t lo, int32_t hi, int32_t depthLimit)
    {
        while (hi > lo)
        {
            int32_t size = hi - lo + 1;
            if (size <= kInsertionSortThreshold)
            {
                if (size == 2)
                    SwapIfGreater(lo, hi);
                else if (size == 3)
                {
                    SwapIfGreater(lo, hi - 1);
                    SwapIfGreater(lo, hi);
                    SwapIfGreater(hi - 1, hi);
                }
                else
                    InsertionSort(lo, hi);
                return;
            }
            if (depthLimit == 0)
            {
                HeapSort(lo, hi);
                return;
            }
            --depthLimit;
            int32_t p = PickPivotAndPartition(lo, hi);
            IntroSort(p + 1, hi, depthLimit);
            hi = p - 1;
        }
    }
    int32_t PickPivotAndPartition(int32_t lo, int32_t hi)
    {
        int32_t middle = lo + ((hi - lo) >> 1);
        SwapIfGreater(lo, middle);
        SwapIfGreater(lo, hi);
        SwapIfGreater(middle, hi);
        E pivot = m_Keys[middle];
        std::swap(m_Keys[middle], m_Keys[hi - 1]);
        int32_t left = lo;
        int32_t right = hi - 1;
        while (left < right)
        {
            // With a consistent comparer keys[hi - 1] and keys[lo] stop these loops; the bounds
            // hold them inside the range when it is not.
            while (left < hi - 1 && m_Compare(m_Keys[++left], pivot) < 0)
            {
            }
            while (right > lo && m_Compare(pivot, m_Keys[--right]) < 0)
            {
            }
            if (left >= right)
                break;
            std::swap(m_Keys[left], m_Keys[right]);
        }
        if (left != hi - 1)
            std::swap(m_Keys[left], m_Keys[hi - 1]);
        return left;
    }
    void HeapSort(int32_t lo, int32_t hi)
    {
        int32_t n = hi - lo + 1;
        for (int32_t i = n / 2; i >= 1; --i)
            DownHeap(i, n, lo);
        for (int32_t i = n; i > 1; --i)
        {
            std::swap(m_Keys[lo], m_Keys[lo + i - 1]);
            DownHeap(1, i - 1, lo);
        }
    }
    void DownHeap(int32_t i, int32_t n, int32_t lo)
    {
        E d = std::move(m_Keys[lo + i - 1]);
        try
        {
            while (i <= n / 2)
            {
                int32_t child = 2 * i;
                if (child < n && m_Compare(m_Keys[lo + child - 1], m_Keys[lo + child]) < 0)
                    ++child;
                if (!(m_Compare(d, m_Keys[lo + child - 1]) < 0))
                    break;
                m_Keys[lo + i - 1] = std::move(m_Keys[lo + child - 1]);
                i = child;
            }
        }
        catch (...)
        {
            m_Keys[lo + i - 1] = std::move(d);  // the hole takes the held element back
            throw;
        }
        m_Keys[lo + i - 1] = std::move(d);
    }
    void InsertionSort(int32_t lo, int32_t hi)
    {
        for (int32_t i = lo; i < hi; ++i)
        {
            int32_t j = i;
            E t = std::move(m_Keys[i + 1]);
            try
            {
                while (j >= lo && m_Compare(t, m_Keys[j]) < 0)
                {
                    m_Keys[j + 1] = std::move(m_Keys[j]);
                    --j;
                }
            }
            catch (...)
            {
                m_Keys[j + 1] = std::move(t);  // the hole takes the held element back
                throw;
            }
            m_Keys[j + 1] = std::move(t);
        }
    }

    E* m_Keys;
    Compare& m_Compare;
};
} // namespace bcl
