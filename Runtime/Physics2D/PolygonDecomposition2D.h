#pragma once
// Closed paths of any shape (concave, nested, overlapping, self-crossing) turned into the convex pieces
// Box2D accepts: tessellated with the odd winding rule (a path inside another is a hole), then the
// triangles merged into convex pieces of at most 8 vertices. What cannot become a valid piece is dropped.
#include <cstddef>
#include <vector>

#include "Runtime/Math/Vector2.h"

class b2PolygonShape;

// Maps one path through the 2x3 collider-to-body matrix, welding points closer than 0.005 to the last kept
// one; a non-finite point or one beyond 1e6 units from the origin rejects the whole path (0 points).
size_t TransformPath2D(const std::vector<Vector2f>& path, const float matrix[6], std::vector<Vector2f>& out);
// True exactly for the point sets Box2D's b2PolygonShape::Set makes a proper polygon of: 3 to 8 points,
// after merging points closer than 0.05 a hull of 3 to 8 points, no edge shorter than the float epsilon and
// an area above it.
bool ValidateConvexPolygon2D(const Vector2f* points, size_t count);
// The pieces of the paths in the body frame, each with the given skin radius; empty when nothing is left.
void DecomposePolygonPaths2D(const std::vector<std::vector<Vector2f>>& paths, const float matrix[6], float radius,
                             std::vector<b2PolygonShape>& out);
// The regular polygon of the given vertex count and radius about the centre, starting at angle 0.
std::vector<Vector2f> MakeRegularPolygon2D(int count, float radius, const Vector2f& center);
