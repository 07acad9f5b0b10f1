#pragma once
// The location manager's delegate: keeps the latest position and heading (the heading turned with the
// content orientation) in the engine's location state, and marks both services failed on an error.
namespace host
{
struct Location;
struct Heading;
struct HostError;
} // namespace host

class LocationServiceDelegate
{
public:
    void didUpdateToLocation(const host::Location& newLocation, const host::Location& oldLocation);
    void didUpdateHeading(const host::Heading& heading);
    bool shouldDisplayHeadingCalibration() const { return false; }
    void didFailWithError(const host::HostError& error);
};

// A heading in degrees corrected for the content orientation, in [0, 360).
float OrientHeading(float heading, int orientation);
