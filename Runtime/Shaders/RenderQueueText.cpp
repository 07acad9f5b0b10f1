#include "Runtime/Shaders/RenderQueueText.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Vitrail
{
namespace
{
struct QueueName
{
    const char* name;
    int value;
};

const QueueName kQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};
} // namespace

bool ParseRenderQueue(const char* text, int& outQueue)
{
    if (text == nullptr)
        return false;
    std::string upper(text);
    for (char& c : upper)
    {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    for (const QueueName& queue : kQueueNames)
    {
        const size_t nameLength = std::strlen(queue.name);
        if (upper.compare(0, nameLength, queue.name) != 0)
            continue;
        if (upper.size() == nameLength)
        {
            outQueue = queue.value;
            return true;
        }
        const char* rest = upper.c_str() + nameLength;
        char* end = nullptr;
        const long long offset = std::strtoll(rest, &end, 10);
        if (end == rest)
            continue;
        // Offsets far outside the int range are capped before the sum, which is then clamped to int.
        const long long kCap = 1LL << 40;
        const int64_t sum = int64_t(queue.value) + (offset > kCap ? kCap : (offset < -kCap ? -kCap : offset));
        outQueue = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : int(sum));
        return true;
    }
    return false;
}
} // namespace Vitrail
