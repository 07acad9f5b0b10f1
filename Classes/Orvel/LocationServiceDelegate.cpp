#include "Classes/Orvel/LocationServiceDelegate.h"

#include <cmath>

#include "Classes/OrvelAppController.h"
#include "Platform/Host/HostLocation.h"
#include "Runtime/Input/LocationState.h"
#include "Runtime/Input/MotionSensors.h"

float OrientHeading(float heading, int orientation)
{
    float offset = 0.0f;
    switch (orientation)
    {
    case 2: offset = -180.0f; break;
    case 3: offset = -270.0f; break;
    case 4: offset = -90.0f; break;
    default: break;
    }
    return std::fmod(heading + 360.0f + offset, 360.0f);
}

void LocationServiceDelegate::didUpdateToLocation(const host::Location& location, const host::Location&)
{
    LocationState& state = GetLocationState();
    state.locationStatus = kLocationServiceRunning;
    LocationInfo& info = state.lastLocation;
    info.timestamp = location.timestamp;
    info.latitude = static_cast<float>(location.latitude);
    info.longitude = static_cast<float>(location.longitude);
    info.altitude = static_cast<float>(location.altitude);
    info.horizontalAccuracy = static_cast<float>(location.horizontalAccuracy);
    info.verticalAccuracy = static_cast<float>(location.verticalAccuracy);
}

void LocationServiceDelegate::didUpdateHeading(const host::Heading& heading)
{
    LocationState& state = GetLocationState();
    state.headingStatus = kLocationServiceRunning;
    const int orientation = GetContentOrientation();
    const Vector3f raw = CompensateForOrientation(
        Vector3f(static_cast<float>(heading.x), static_cast<float>(heading.y), static_cast<float>(heading.z)), orientation);
    HeadingInfo& info = state.lastHeading;
    info.rawX = raw.x;
    info.rawY = raw.y;
    info.rawZ = raw.z;
    info.magneticHeading = OrientHeading(static_cast<float>(heading.magneticHeading), orientation);
    info.trueHeading = OrientHeading(static_cast<float>(heading.trueHeading), orientation);
    info.timestamp = heading.timestamp;
}

void LocationServiceDelegate::didFailWithError(const host::HostError&)
{
    LocationState& state = GetLocationState();
    state.locationStatus = kLocationServiceFailed;
    state.headingStatus = kLocationServiceFailed;
}
