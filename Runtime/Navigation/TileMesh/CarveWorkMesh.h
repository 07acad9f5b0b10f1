#pragma once
// The polygon clipper behind obstacle carving: the ground polygons of one tile with their vertices, cut by convex
// hulls, re-covered with convex pieces of at most 6 vertices and welded on a fixed grid. It knows nothing of tiles
// or obstacles; the carve pass loads a tile into it and writes the result back as tile data.
#include <cstdint>
#include <vector>

constexpr int kCarveMaxHullPlanes = 12;
constexpr int kCarveMaxPieceVerts = 6;
constexpr int kCarveMaxClipPoints = kCarveMaxPieceVerts + kCarveMaxHullPlanes;
constexpr uint16_t kCarveNoVertex = 0xFFFF;
constexpr int kCarveMaxVertices = 65535;
constexpr uint8_t kCarvePlaneTag = 0x80;

// A convex volume in tile-local coordinates: a point is inside a plane when n.X + d is not positive.
struct CarveHull
{
    float planes[kCarveMaxHullPlanes][4];
    int planeCount = 0;
};

struct CarvePoly
{
    uint16_t neis[kCarveMaxPieceVerts];
    uint16_t verts[kCarveMaxPieceVerts];
    uint8_t vertCount;
    uint8_t carved; // 0: an uncut tile polygon, 1: made by carving
};

struct CarvePoint
{
    float v[3];
};

// A polygon under construction: its points and, per point, the tag of the edge that ends at it.
struct CarvePointList
{
    CarvePoint points[kCarveMaxClipPoints];
    uint8_t tags[kCarveMaxClipPoints];
    int count = 0;
};

struct CarveWorkMesh
{
    std::vector<CarvePoly> pieces;
    std::vector<CarvePoint> vertices;
    std::vector<int32_t> sources;
    uint16_t buckets[4096];
    std::vector<uint16_t> chain;
    float quantum = 0;
    // Set once a weld would pass the 16-bit vertex limit; the carve of this tile is then refused.
    bool full = false;
};

// False for a step the grid cannot hold (not positive, or above 1: no whole number of steps per unit).
bool InitWorkMesh(CarveWorkMesh& mesh, float step);
void ReserveWorkMesh(CarveWorkMesh& mesh, int vertexCount, int polygonCount);
void DestroyWorkMesh(CarveWorkMesh& mesh);
// Adds a tile vertex without searching for one on the same grid point; returns its index (-1 when full).
int AppendVertex(CarveWorkMesh& mesh, const float* point);
// The newest vertex on the snapped point's grid point, or a new one.
int FindOrAddVertex(CarveWorkMesh& mesh, const float* point);
void AddSourcePolygon(CarveWorkMesh& mesh, const uint16_t* verts, int count, int32_t source);
void AddPiece(CarveWorkMesh& mesh, const CarvePoint* points, int count, int32_t source);
void SnapCarvePoint(float quantum, const float* in, float* out);

// Clips the list by one plane in place; plane index p tags the new edges.
void ClipPolygonToPlane(CarvePointList& list, const float* distances, int planeIndex);
// The part of the polygon inside the hull (empty when it lies outside a plane).
void ClipPolygonToHull(const CarvePoint* points, int count, const CarveHull& hull, float quantum, CarvePointList& out);
// Triangles covering the polygon outside the intersection, appended to `triangles` (three points each).
void SubtractHullFromPolygon(const CarvePoint* polygon, int count, const CarvePointList& inside, const CarveHull& hull,
                             float quantum, std::vector<CarvePoint>& triangles);
typedef std::vector<std::vector<CarvePoint>> CarvePieceList;
void MergeConvexPieces(CarvePieceList& pieces);
bool TryMergePieces(const std::vector<CarvePoint>& a, const std::vector<CarvePoint>& b, std::vector<CarvePoint>& merged);
// Clips every piece with every hull in order; true when any piece was cut.
bool CarveAllPolygons(CarveWorkMesh& mesh, const CarveHull* hulls, int hullCount);
inline int CarvePieceCount(const CarveWorkMesh& mesh) { return int(mesh.pieces.size()); }
void CompactVertices(CarveWorkMesh& mesh);
void LinkNeighbours(CarveWorkMesh& mesh);
void FinishWorkMesh(CarveWorkMesh& mesh);
