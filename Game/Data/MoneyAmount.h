#pragma once
// MoneyAmount: the money labels' decimal amount, units with a count of decimal places, as the class
// library has no decimal type. Its text is the general decimal form: plain digits, no grouping, a
// point only when there are places, and the places kept as given (12.50 stays "12.50").
#include <cstdint>
#include <string>

struct MoneyAmount
{
    int64_t units = 0;
    int32_t scale = 0;  // 0 to 18

    static MoneyAmount Whole(int64_t amount) { return MoneyAmount{amount, 0}; }
    bool IsNegative() const { return units < 0; }
    // The amount's whole part (toward zero), for comparing with band limits.
    int64_t WholePart() const;
    std::string ToText() const;
};
