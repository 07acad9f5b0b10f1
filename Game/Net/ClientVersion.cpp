#include "Game/Net/ClientVersion.h"

#include <atomic>

namespace
{
// Constant-initialised, so the game's start-up registration may run before or after this file's.
std::atomic<int32_t> g_NetClientVersion{0};
} // namespace

void NetClientVersion::Set(int32_t version)
{
    g_NetClientVersion.store(version, std::memory_order_relaxed);
}

int32_t NetClientVersion::Get()
{
    return g_NetClientVersion.load(std::memory_order_relaxed);
}
