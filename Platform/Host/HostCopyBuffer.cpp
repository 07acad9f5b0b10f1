#include "Platform/Host/HostCopyBuffer.h"

#include <mutex>

namespace host
{
namespace
{
struct HostCopyBufferState
{
    std::mutex lock;
    std::string text;
};

HostCopyBufferState& HostCopyBufferShared()
{
    static HostCopyBufferState state;
    return state;
}
} // namespace

std::string GetCopyBufferText()
{
    HostCopyBufferState& state = HostCopyBufferShared();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.text;
}

void SetCopyBufferText(const std::string& text)
{
    HostCopyBufferState& state = HostCopyBufferShared();
    std::lock_guard<std::mutex> guard(state.lock);
    state.text = text;
}
} // namespace host
