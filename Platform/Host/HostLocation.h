#pragma once
// What the location service reports: positions and compass headings (a location manager hands them to its
// delegate). Nothing on this machine produces them; tests do.

namespace host
{
struct Location
{
    double timestamp = 0.0; // seconds since 1970
    double latitude = 0.0, longitude = 0.0;
    double altitude = 0.0;
    double horizontalAccuracy = 0.0, verticalAccuracy = 0.0;
};

struct Heading
{
    double magneticHeading = 0.0, trueHeading = 0.0; // degrees
    double x = 0.0, y = 0.0, z = 0.0;                // raw magnetometer values
    double timestamp = 0.0;                          // seconds since 1970
};
} // namespace host
