#include "Platform/Physics/ShapeRaycast.h"

#include <cmath>
#include <initializer_list>

namespace physics
{
namespace
{
float Component(const Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

Vec3 AxisNormal(int axis, float sign)
{
    Vec3 n;
    (axis == 0 ? n.x : (axis == 1 ? n.y : n.z)) = sign;
    return n;
}

double Dot(double ax, double ay, double az, const Vec3& b) { return ax * b.x + ay * b.y + az * b.z; }

// Ray against a sphere at centre c; the nearest entry distance at or beyond 0.
bool RaySphere(const Vec3& origin, const Vec3& direction, const Vec3& c, double radius, double& t)
{
    const double mx = origin.x - c.x, my = origin.y - c.y, mz = origin.z - c.z;
    const double b = Dot(mx, my, mz, direction);
    const double cc = mx * mx + my * my + mz * mz - radius * radius;
    if (cc > 0.0 && b > 0.0)
        return false;
    const double discriminant = b * b - cc;
    if (discriminant < 0.0)
        return false;
    t = -b - std::sqrt(discriminant);
    if (t < 0.0)
        t = 0.0;
    return true;
}
} // namespace

bool RaycastLocalBox(const Vec3& halfExtents, const Vec3& origin, const Vec3& direction, float maxDistance,
                     float& distance, Vec3& normal)
{
    double tEnter = 0.0;
    double tExit = maxDistance;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; axis++)
    {
        const double o = Component(origin, axis);
        const double d = Component(direction, axis);
        const double h = Component(halfExtents, axis);
        if (std::fabs(d) < 1e-12)
        {
            if (o < -h || o > h)
                return false;
            continue;
        }
        double t0 = (-h - o) / d;
        double t1 = (h - o) / d;
        float sign = -1.0f; // entering through the negative face
        if (t0 > t1)
        {
            const double swap = t0;
            t0 = t1;
            t1 = swap;
            sign = 1.0f;
        }
        if (t0 > tEnter)
        {
            tEnter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        if (t1 < tExit)
            tExit = t1;
        if (tEnter > tExit)
            return false;
    }
    distance = static_cast<float>(tEnter);
    normal = enterAxis >= 0 ? AxisNormal(enterAxis, enterSign) : Vec3{-direction.x, -direction.y, -direction.z};
    return true;
}

bool RaycastLocalCapsule(float radius, float halfHeight, const Vec3& origin, const Vec3& direction, float maxDistance,
                         float& distance, Vec3& normal)
{
    double best = -1.0;
    Vec3 bestNormal;
    const Vec3 top{0.0f, halfHeight, 0.0f};
    const Vec3 bottom{0.0f, -halfHeight, 0.0f};
    // The cylinder side (the axis is Y): solve |(o + t d) in XZ|^2 = r^2.
    const double a = double(direction.x) * direction.x + double(direction.z) * direction.z;
    const double b = double(origin.x) * direction.x + double(origin.z) * direction.z;
    const double c = double(origin.x) * origin.x + double(origin.z) * origin.z - double(radius) * radius;
    if (a > 1e-12)
    {
        const double discriminant = b * b - a * c;
        if (discriminant >= 0.0)
        {
            double t = (-b - std::sqrt(discriminant)) / a;
            if (c <= 0.0)
                t = 0.0;
            const double y = origin.y + t * direction.y;
            if (t >= 0.0 && y >= -halfHeight && y <= halfHeight)
            {
                best = t;
                const double px = origin.x + t * direction.x, pz = origin.z + t * direction.z;
                const double length = std::sqrt(px * px + pz * pz);
                bestNormal = length > 0.0 ? Vec3{float(px / length), 0.0f, float(pz / length)}
                                          : Vec3{-direction.x, -direction.y, -direction.z};
            }
        }
    }
    for (const Vec3& centre : {bottom, top})
    {
        double t;
        if (!RaySphere(origin, direction, centre, radius, t))
            continue;
        if (best >= 0.0 && t >= best)
            continue;
        best = t;
        const double px = origin.x + t * direction.x - centre.x, py = origin.y + t * direction.y - centre.y,
                     pz = origin.z + t * direction.z - centre.z;
        const double length = std::sqrt(px * px + py * py + pz * pz);
        bestNormal = length > 0.0 ? Vec3{float(px / length), float(py / length), float(pz / length)}
                                  : Vec3{-direction.x, -direction.y, -direction.z};
    }
    if (best < 0.0 || best > maxDistance)
        return false;
    distance = static_cast<float>(best);
    normal = bestNormal;
    return true;
}
} // namespace physics
