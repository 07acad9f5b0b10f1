#include "Tools/SampleBundle/SampleLightMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplelightmeshes
{
namespace
{
using Point = std::array<double, 3>;
using Triangle = std::array<int, 3>;

Point Sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point Cross(const Point& a, const Point& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Point Unit(const Point& p)
{
    const double l = std::sqrt(Dot(p, p));
    return {p[0] / l, p[1] / l, p[2] / l};
}

// The twelve corners on the unit sphere and the twenty faces.
void Icosahedron(std::vector<Point>& points, std::vector<Triangle>& faces)
{
    const double t = (1.0 + std::sqrt(5.0)) / 2.0;
    const double corners[12][3] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (const auto& c : corners)
        points.push_back(Unit({c[0], c[1], c[2]}));
    faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
}

// Each face split in four, the new corners pushed out to the unit sphere.
void Subdivide(std::vector<Point>& points, std::vector<Triangle>& faces)
{
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
        const std::pair<int, int> key(std::min(a, b), std::max(a, b));
        const auto found = middles.find(key);
        if (found != middles.end())
            return found->second;
        const Point& p = points[size_t(a)];
        const Point& q = points[size_t(b)];
        points.push_back(Unit({p[0] + q[0], p[1] + q[1], p[2] + q[2]}));
        middles[key] = int(points.size()) - 1;
        return int(points.size()) - 1;
    };
    std::vector<Triangle> split;
    for (const Triangle& f : faces)
    {
        const int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
        split.push_back({f[0], ab, ca});
        split.push_back({f[1], bc, ab});
        split.push_back({f[2], ca, bc});
        split.push_back({ab, bc, ca});
    }
    faces = split;
}

// Scaled so that the nearest face plane lies at distance 1 from the centre, every face turned outwards.
std::string EnclosingMeshText(const char* name, std::vector<Point> points, std::vector<Triangle> faces)
{
    double nearest = 1.0;
    for (Triangle& f : faces)
    {
        const Point& a = points[size_t(f[0])];
        Point n = Cross(Sub(points[size_t(f[1])], a), Sub(points[size_t(f[2])], a));
        if (Dot(n, a) < 0)
        {
            std::swap(f[1], f[2]);
            n = {-n[0], -n[1], -n[2]};
        }
        nearest = std::min(nearest, Dot(Unit(n), a));
    }
    // A hair more, so rounding never leaves the range's edge outside.
    const double scale = 1.0001 / nearest;
    std::ostringstream text;
    text << "name " << name << "\ncompression 0\n";
    for (const Point& p : points)
        text << "v " << p[0] * scale << " " << p[1] * scale << " " << p[2] * scale << "\n";
    for (const Triangle& f : faces)
        text << "tri " << f[0] << " " << f[1] << " " << f[2] << "\n";
    return text.str();
}

bool AddMesh(SerializedFileWriter& file, int64_t localID, const std::string& text)
{
    std::vector<uint8_t> body;
    std::string error;
    if (!MeshFixtureBody(text, 0, body, error))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot build a light mesh: %s\n", error.c_str());
        return false;
    }
    file.AddObject(localID, 43, body);
    return true;
}
} // namespace

std::string IcosahedronMeshText()
{
    std::vector<Point> points;
    std::vector<Triangle> faces;
    Icosahedron(points, faces);
    return EnclosingMeshText("icosahedron", points, faces);
}

std::string IcosphereMeshText()
{
    std::vector<Point> points;
    std::vector<Triangle> faces;
    Icosahedron(points, faces);
    Subdivide(points, faces);
    return EnclosingMeshText("icosphere", points, faces);
}

std::string PyramidMeshText()
{
    std::ostringstream text;
    text << "name pyramid\ncompression 0\n";
    const Point points[5] = {{0, 0, 0}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    for (const Point& p : points)
        text << "v " << p[0] << " " << p[1] << " " << p[2] << "\n";
    const Point centre = {0, 0, 0.5};
    const Triangle faces[6] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}, {1, 2, 3}, {1, 3, 4}};
    for (Triangle f : faces)
    {
        const Point& a = points[f[0]];
        const Point n = Cross(Sub(points[f[1]], a), Sub(points[f[2]], a));
        if (Dot(n, Sub(a, centre)) < 0)
            std::swap(f[1], f[2]);
        text << "tri " << f[0] << " " << f[1] << " " << f[2] << "\n";
    }
    return text.str();
}

bool AddLightMeshes(SerializedFileWriter& file)
{
    return AddMesh(file, 10211, IcosphereMeshText()) && AddMesh(file, 10212, IcosahedronMeshText()) &&
           AddMesh(file, 10213, PyramidMeshText());
}
} // namespace samplelightmeshes
