#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Threads/Mutex.h"

TEST(Mutex, IsRecursiveAndIsLockedProbesOtherThreads)
{
    Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock()); // the owner may lock again
    mutex.Unlock();
    bool seenLocked = false;
    std::thread([&] { seenLocked = mutex.IsLocked(); }).join();
    EXPECT_TRUE(seenLocked);
    mutex.Unlock();
    std::thread([&] { seenLocked = mutex.IsLocked(); }).join();
    EXPECT_FALSE(seenLocked);
}
