// The subtractive generator behind System.Random.
#include "Platform/Bcl/Random.h"

#include <atomic>
#include <chrono>
#include <cstdlib>

#include "Platform/Bcl/Exceptions.h"

namespace System
{
namespace
{
constexpr int32_t kBig = INT32_MAX;
constexpr int32_t kSeed = 161803398;
std::atomic<bool> s_SeedUnseeded{false};
std::atomic<uint32_t> s_NextUnseededSeed{0};
} // namespace

ORVEL_DEFINE_CLASS(Random, Object, "mscorlib.dll", "System", "Random")
{
    c.Serializable();
    c.Field("inext", &Random::m_Inext).Private();
    c.Field("inextp", &Random::m_Inextp).Private();
}

void Random::SeedUnseededFrom(uint32_t seed)
{
    s_NextUnseededSeed.store(seed);
    s_SeedUnseeded.store(true);
}

void Random::Ctor()
{
    if (s_SeedUnseeded.load())
    {
        Ctor(static_cast<int32_t>(s_NextUnseededSeed.fetch_add(1)));
        return;
    }
    // Environment.TickCount: milliseconds since start-up, wrapping.
    auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    Ctor(static_cast<int32_t>(static_cast<uint32_t>(ticks.count())));
}

void Random::Ctor(int32_t seed)
{
    int32_t subtraction = seed == INT32_MIN ? INT32_MAX : std::abs(seed);
    int32_t mj = kSeed - subtraction;
    m_SeedArray[55] = mj;
    int32_t mk = 1;
    for (int32_t i = 1; i < 55; ++i)
    {
        int32_t ii = (21 * i) % 55;
        m_SeedArray[ii] = mk;
        mk = mj - mk;
        if (mk < 0)
            mk += kBig;
        mj = m_SeedArray[ii];
    }
    for (int32_t k = 1; k < 5; ++k)
    {
        for (int32_t i = 1; i < 56; ++i)
        {
            m_SeedArray[i] -= m_SeedArray[1 + (i + 30) % 55];
            if (m_SeedArray[i] < 0)
                m_SeedArray[i] += kBig;
        }
    }
    m_Inext = 0;
    m_Inextp = 21;
}

int32_t Random::InternalSample()
{
    int32_t next = m_Inext + 1 >= 56 ? 1 : m_Inext + 1;
    int32_t nextp = m_Inextp + 1 >= 56 ? 1 : m_Inextp + 1;
    int32_t value = m_SeedArray[next] - m_SeedArray[nextp];
    if (value == kBig)
        --value;
    if (value < 0)
        value += kBig;
    m_SeedArray[next] = value;
    m_Inext = next;
    m_Inextp = nextp;
    return value;
}

double Random::Sample()
{
    return InternalSample() * (1.0 / kBig);
}

double Random::SampleForLargeRange()
{
    // One sample gives 31 bits; a second one picks the sign, spreading over the whole range.
    int32_t result = InternalSample();
    if (InternalSample() % 2 == 0)
        result = -result;
    double d = result;
    d += INT32_MAX - 1;
    d /= 2.0 * static_cast<uint32_t>(INT32_MAX) - 1;
    return d;
}

int32_t Random::Next()
{
    return InternalSample();
}

int32_t Random::Next(int32_t maxValue)
{
    if (maxValue < 0)
        bcl::RaiseArgumentOutOfRange("maxValue", "'maxValue' must be greater than zero.");
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t Random::Next(int32_t minValue, int32_t maxValue)
{
    if (minValue > maxValue)
        bcl::RaiseArgumentOutOfRange("minValue", "'minValue' cannot be greater than maxValue.");
    int64_t range = int64_t(maxValue) - minValue;
    if (range <= INT32_MAX)
        return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double Random::NextDouble()
{
    return Sample();
}

void Random::NextBytes(managed::Array<uint8_t>* buffer)
{
    if (buffer == nullptr)
        managed::RaiseArgumentNull("buffer");
    for (int32_t i = 0; i < buffer->get_Length(); ++i)
        (*buffer)[i] = static_cast<uint8_t>(InternalSample() % 256);
}
} // namespace System
