#pragma once
// Shared by the frame tests: engine start as far as the scene goes, a time manager and a delayed-call
// manager in their slots, driven by a fake clock, and a log recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Tests/Runtime/Scene/UpdateRecorder.h"

namespace playertest
{
// The fake real-time clock every test time manager reads.
double& FakeNow();
double FakeClock();

// Everything logged while it lives.
class LogRecorder
{
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    std::vector<std::string> messages;
    std::vector<uint32_t> modes;
};

class FrameTest : public testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    // Moves the fake clock on and runs the time manager's update.
    void Tick(double seconds)
    {
        FakeNow() += seconds;
        time->Update();
    }
    // The two frames after a reset that do not follow the clock (skip, then one default frame), with
    // their fixed steps.
    void WarmUp()
    {
        for (int frame = 0; frame < 2; frame++)
        {
            Tick(0.0);
            while (time->AdvanceFixedStep())
            {
            }
        }
    }
    // An object (an empty game object) for delayed calls to belong to.
    static Object* NewObject();
    // A behaviour recording its calls, on an active game object.
    static scenetest::Halo* NewUpdater(const char* tag, int32_t order = 0);

    TimeManager* time = nullptr;
    DelayedCallManager* calls = nullptr;
};
} // namespace playertest
