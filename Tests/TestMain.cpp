// Test programs start like an engine thread: the main thread gets its memory set-up first.
#include <gtest/gtest.h>

#include "Runtime/Memory/MemoryMacros.h"

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
