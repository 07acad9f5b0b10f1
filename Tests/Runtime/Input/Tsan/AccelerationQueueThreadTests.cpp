// Accelerometer samples queued from the motion manager's queue thread while the main thread advances the
// frame and reads the queue (built for the thread sanitizer, with the frame counter of this program).
#include <gtest/gtest.h>

#include <atomic>

#include "Platform/Host/HostMotion.h"
#include "Runtime/Input/MotionSensors.h"
#include "Runtime/Input/TouchInput.h"

namespace
{
std::atomic<uint32_t> s_Frame{1};
}

// The touch step's frame counter, advanced here by the test's main thread.
uint32_t GetTouchFrameCounter() { return s_Frame.load(std::memory_order_acquire); }

TEST(AccelerationQueueThreads, SamplesFromTheQueueThreadWhileFramesAdvance)
{
    host::SetAccelerometerAvailable(true);
    ResetAccelerationEvents();
    {
        host::OperationQueue queue;
        host::MotionManager manager;
        manager.startAccelerometerUpdatesToQueue(&queue, [](const host::AccelerometerData& data) {
            QueueAccelerationEvent(static_cast<float>(data.acceleration.x), 0.0f, 0.0f, data.timestamp);
        });
        size_t seen = 0;
        for (int frame = 0; frame < 200; frame++)
        {
            for (int i = 0; i < 5; i++)
            {
                host::AccelerometerData sample;
                sample.acceleration.x = frame;
                sample.timestamp = 1.0 + frame * 0.01 + i * 0.001;
                host::InjectAccelerometerSample(sample);
            }
            // The main thread reads while samples may still arrive, then starts a new frame.
            const size_t count = GetAccelerationEventCount();
            EXPECT_LE(count, static_cast<size_t>(kMaxAccelerationEvents));
            AccelerationEvent event{};
            if (count > 0 && GetAccelerationEvent(count - 1, event))
                seen++;
            s_Frame.fetch_add(1, std::memory_order_acq_rel);
        }
        queue.WaitUntilAllOperationsAreFinished();
        manager.stopAccelerometerUpdates();
        // Samples handled after the last frame began are that frame's, never more than the queue holds.
        EXPECT_LE(GetAccelerationEventCount(), static_cast<size_t>(kMaxAccelerationEvents));
        EXPECT_GT(seen + GetAccelerationEventCount(), 0u);
    }
    ClearAccelerationEvents();
    host::SetAccelerometerAvailable(false);
}
