// The accelerometer from the motion manager's queue thread into the engine's acceleration queue, the
// frame's motion values and the location delegate's heading, compensated for the content orientation.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/Orvel/LocationServiceDelegate.h"
#include "Classes/Orvel/MotionSensors.h"
#include "Platform/Host/HostLocation.h"
#include "Platform/Host/HostMotion.h"
#include "Platform/Host/HostNotifications.h"
#include "Runtime/Input/LocationState.h"
#include "Runtime/Input/MotionSensors.h"
#include "Runtime/Input/TouchInput.h"
#include "Tests/Classes/Input/HostInputFixture.h"

namespace
{
class MotionSensorsTest : public HostInputTest
{
public:
    void SetUp() override
    {
        HostInputTest::SetUp();
        host::SetAccelerometerAvailable(true);
        settings->accelerometerFrequency = 60;
        ClearAccelerationEvents();
    }
    void TearDown() override
    {
        StopMotionSensors();
        SetStartGyroAndDeviceMotion(false);
        host::SetAccelerometerAvailable(false);
        host::SetGyroReading(std::nullopt);
        host::SetDeviceMotionReading(std::nullopt);
        HostInputTest::TearDown();
    }
    // Delivers samples and waits until the queue's thread has handled them.
    void Deliver(std::vector<host::AccelerometerData> samples)
    {
        for (const host::AccelerometerData& sample : samples)
            host::InjectAccelerometerSample(sample);
        GetMotionQueue()->WaitUntilAllOperationsAreFinished();
    }
    static host::AccelerometerData Sample(double x, double y, double z, double t)
    {
        host::AccelerometerData data;
        data.acceleration = {x, y, z};
        data.timestamp = t;
        return data;
    }
};

TEST_F(MotionSensorsTest, AccelerationIsCompensatedForTheContentOrientation)
{
    struct Case
    {
        int orientation;
        Vector3f stored;
    };
    const Case cases[] = {{1, {1, 0, 5}}, {2, {-1, 0, 5}}, {3, {0, 1, 5}}, {4, {0, -1, 5}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        SetOrientation(c.orientation);
        StartMotionSensors();
        Deliver({Sample(1, 0, 5, 1.0)});
        AccelerationEvent event{};
        ASSERT_TRUE(GetAccelerationEvent(GetAccelerationEventCount() - 1, event));
        EXPECT_FLOAT_EQ(event.x, c.stored.x);
        EXPECT_FLOAT_EQ(event.y, c.stored.y);
        EXPECT_FLOAT_EQ(event.z, 5.0f);
        StopMotionSensors();
    }
}

TEST_F(MotionSensorsTest, QueueHoldsOneFramesSamplesUpTo120)
{
    StartMotionSensors();
    EXPECT_DOUBLE_EQ(GetMotionManager()->accelerometerUpdateInterval(), 1.0 / 60);
    std::vector<host::AccelerometerData> samples;
    for (int i = 0; i < 121; i++)
        samples.push_back(Sample(0, 0, i, 10.0 + 0.25 * i));
    Deliver(samples);
    ASSERT_EQ(GetAccelerationEventCount(), 120u);
    AccelerationEvent first{}, second{};
    GetAccelerationEvent(0, first);
    GetAccelerationEvent(1, second);
    EXPECT_EQ(first.deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(second.deltaTime, 0.25f);
    // The dropped sample still is the last acceleration.
    EXPECT_FLOAT_EQ(GetLastAcceleration().z, 120.0f);

    UpdateTouchesForFrame(); // a new frame
    Deliver({Sample(0, 0, 7, 50.0)});
    ASSERT_EQ(GetAccelerationEventCount(), 1u);
    AccelerationEvent event{};
    GetAccelerationEvent(0, event);
    EXPECT_FLOAT_EQ(event.z, 7.0f);

    InitTouchInput(); // touch start empties the queue
    EXPECT_EQ(GetAccelerationEventCount(), 0u);
    EXPECT_FLOAT_EQ(GetLastAcceleration().z, 0.0f);
}

TEST_F(MotionSensorsTest, AccelerometerStartsOnlyWithFrequencyAndHardware)
{
    settings->accelerometerFrequency = 0;
    StartMotionSensors();
    EXPECT_NE(GetMotionManager(), nullptr);
    EXPECT_EQ(host::ActiveAccelerometerCount(), 0);
    StopMotionSensors();
    EXPECT_EQ(host::LiveMotionManagerCount(), 0);

    settings->accelerometerFrequency = 30;
    host::SetAccelerometerAvailable(false);
    StartMotionSensors();
    EXPECT_EQ(host::ActiveAccelerometerCount(), 0);
    StopMotionSensors();

    host::SetAccelerometerAvailable(true);
    StartMotionSensors();
    StartMotionSensors(); // the manager exists: nothing more starts
    EXPECT_EQ(host::ActiveAccelerometerCount(), 1);
    EXPECT_EQ(host::LiveMotionManagerCount(), 1);
}

TEST_F(MotionSensorsTest, FrameValuesAreCompensatedAndTheAttitudeTurned)
{
    // Without gyroscope and device-motion updates (the product's case) every vector is 0 and the attitude is
    // the identity turned by the orientation's quaternion.
    const float h = 0.70710677f;
    struct Case
    {
        int orientation;
        Quaternionf identityTurned;
    };
    const Case cases[] = {{1, {0, 0, 0, 1}}, {2, {0, 0, 1, 0}}, {3, {0, 0, h, -h}}, {4, {0, 0, -h, -h}}};
    host::DeviceMotion motion;
    motion.gravity = {1, 0, -1};
    motion.userAcceleration = {0, 2, 0};
    motion.rotationRate = {3, 4, 0};
    motion.quaternion[0] = 0.5;
    motion.quaternion[1] = 0.5;
    motion.quaternion[2] = 0.5;
    motion.quaternion[3] = 0.5;
    host::SetDeviceMotionReading(motion);
    host::SetGyroReading(host::GyroData{{0, 1, 0}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        SetOrientation(c.orientation);
        StartMotionSensors();
        UpdateMotionSensors();
        const MotionValues& values = GetMotionValues();
        EXPECT_EQ(values.gravity.x, 0.0f);
        EXPECT_EQ(values.rotationRate.y, 0.0f);
        EXPECT_FLOAT_EQ(values.attitude.x, c.identityTurned.x);
        EXPECT_FLOAT_EQ(values.attitude.z, c.identityTurned.z);
        EXPECT_FLOAT_EQ(values.attitude.w, c.identityTurned.w);
        StopMotionSensors();

        SetStartGyroAndDeviceMotion(true);
        StartMotionSensors();
        UpdateMotionSensors();
        const Vector3f gravity = CompensateForOrientation(Vector3f(1, 0, -1), c.orientation);
        EXPECT_FLOAT_EQ(values.gravity.x, gravity.x);
        EXPECT_FLOAT_EQ(values.gravity.y, gravity.y);
        EXPECT_FLOAT_EQ(values.gravity.z, -1.0f);
        EXPECT_FLOAT_EQ(values.rotationRate.y, CompensateForOrientation(Vector3f(0, 1, 0), c.orientation).y);
        // (0.5, 0.5, 0.5, 0.5) times the orientation's quaternion, written out.
        const Quaternionf q = c.identityTurned;
        EXPECT_FLOAT_EQ(values.attitude.x, 0.5f * (q.x + q.w + q.z - q.y));
        EXPECT_FLOAT_EQ(values.attitude.y, 0.5f * (q.y - q.z + q.w + q.x));
        EXPECT_FLOAT_EQ(values.attitude.z, 0.5f * (q.z + q.y - q.x + q.w));
        EXPECT_FLOAT_EQ(values.attitude.w, 0.5f * (q.w - q.x - q.y - q.z));
        StopMotionSensors();
        SetStartGyroAndDeviceMotion(false);
    }
    // No manager: everything 0, the attitude the identity.
    UpdateMotionSensors();
    EXPECT_EQ(GetMotionValues().gravity.x, 0.0f);
    EXPECT_EQ(GetMotionValues().attitude.w, 1.0f);
}

TEST_F(MotionSensorsTest, HostUpdateInputReadsTheSensorsBeforeTheTouches)
{
    SetStartGyroAndDeviceMotion(true);
    host::DeviceMotion motion;
    motion.gravity = {0, 0, -1};
    host::SetDeviceMotionReading(motion);
    StartMotionSensors();
    const uint32_t frame = GetTouchFrameCounter();
    HostUpdateInput();
    EXPECT_FLOAT_EQ(GetMotionValues().gravity.z, -1.0f);
    EXPECT_EQ(GetTouchFrameCounter(), frame + 1);
}
} // namespace

namespace
{
TEST_F(HostInputTest, LocationDelegateKeepsPositionAndOrientedHeading)
{
    GetLocationState() = LocationState{};
    LocationServiceDelegate delegate;
    EXPECT_FALSE(delegate.shouldDisplayHeadingCalibration());
    host::Location where;
    where.latitude = 59.5;
    where.longitude = 18.25;
    where.timestamp = 1.0e9;
    delegate.didUpdateToLocation(where, host::Location{});
    EXPECT_EQ(GetLocationState().locationStatus, kLocationServiceRunning);
    EXPECT_FLOAT_EQ(GetLocationState().lastLocation.latitude, 59.5f);
    EXPECT_EQ(GetLocationState().lastLocation.timestamp, 1.0e9);

    struct Case
    {
        int orientation;
        float heading;
    };
    const Case cases[] = {{1, 10}, {2, 190}, {3, 100}, {4, 280}};
    for (const Case& c : cases)
    {
        SetOrientation(c.orientation);
        host::Heading heading;
        heading.magneticHeading = 10.0;
        heading.trueHeading = 370.0;
        heading.x = 1.0;
        delegate.didUpdateHeading(heading);
        EXPECT_FLOAT_EQ(GetLocationState().lastHeading.magneticHeading, c.heading) << c.orientation;
        EXPECT_FLOAT_EQ(GetLocationState().lastHeading.trueHeading, c.heading) << c.orientation;
        EXPECT_FLOAT_EQ(GetLocationState().lastHeading.rawX, CompensateForOrientation(Vector3f(1, 0, 0), c.orientation).x);
    }
    delegate.didFailWithError(host::HostError{});
    EXPECT_EQ(GetLocationState().locationStatus, kLocationServiceFailed);
    EXPECT_EQ(GetLocationState().headingStatus, kLocationServiceFailed);
    GetLocationState() = LocationState{};
}
} // namespace
