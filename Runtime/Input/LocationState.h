#pragma once
// The engine's location and heading state, filled by the host's location delegate. Main thread only.
#include <cstdint>

enum LocationServiceStatus
{
    kLocationServiceStopped = 0,
    kLocationServiceRunning = 2,
    kLocationServiceFailed = 3,
};

struct LocationInfo
{
    double timestamp = 0.0;
    float latitude = 0.0f, longitude = 0.0f, altitude = 0.0f;
    float horizontalAccuracy = 0.0f, verticalAccuracy = 0.0f;
};

struct HeadingInfo
{
    float magneticHeading = 0.0f, trueHeading = 0.0f;
    float rawX = 0.0f, rawY = 0.0f, rawZ = 0.0f;
    double timestamp = 0.0;
};

struct LocationState
{
    int32_t locationStatus = kLocationServiceStopped;
    int32_t headingStatus = kLocationServiceStopped;
    float desiredAccuracy = 1000.0f; // metres (a kilometre)
    float distanceFilter = 500.0f;   // metres
    LocationInfo lastLocation;
    HeadingInfo lastHeading;
};

LocationState& GetLocationState();
