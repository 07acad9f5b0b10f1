#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"

using Vitrail::FastPropertyName;

namespace
{
// Materials intern names on the loading thread while the main thread does too: both must see one id
// per name, and the reverse lookup must not trip over a table being changed.
TEST(FastPropertyNameThreadTest, TwoThreadsInternTheSameNames)
{
    const int kCount = 2000;
    std::vector<std::string> names;
    for (int i = 0; i < kCount; i++)
        names.push_back("_ThreadName" + std::to_string(i));

    std::vector<int32_t> forward(kCount), backward(kCount);
    std::thread other([&] {
        for (int i = kCount - 1; i >= 0; i--)
        {
            FastPropertyName name(names[size_t(i)].c_str());
            backward[size_t(i)] = name.index;
            name.GetName();
        }
    });
    for (int i = 0; i < kCount; i++)
    {
        FastPropertyName name(names[size_t(i)].c_str());
        forward[size_t(i)] = name.index;
        name.GetName();
    }
    other.join();

    EXPECT_EQ(forward, backward);
    EXPECT_EQ(std::set<int32_t>(forward.begin(), forward.end()).size(), size_t(kCount));
    for (int i = 0; i < kCount; i += 97)
    {
        FastPropertyName name;
        name.index = forward[size_t(i)];
        EXPECT_EQ(name.GetName(), names[size_t(i)]);
    }
}
} // namespace
