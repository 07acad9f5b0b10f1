#pragma once
// Outline generation: the alpha outline of a sprite's rectangle of texture pixels as closed polygons in the
// sprite's local units (relative to its pivot, divided by its pixels per unit), optionally triangulated into
// a tight mesh with the rectangle it covers and the matching UV transform.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeTypes.h"

class Texture2D;
struct SpriteVertex;

struct SpriteOutlineRequest
{
    PPtr<Texture2D> texture;
    Rectf rect;          // texture pixels
    Vector2f offset;     // pivot, pixels from the rect's centre
    int32_t alphaThreshold = 0;  // opaque when alpha is greater (compared unsigned)
    bool holes = true;
    uint32_t extrude = 0;        // growth in pixels: 0 acts as 1, at most 32
    int32_t mode = 1;            // 1 vertex removal, otherwise splitting
    float pixelsToUnits = 100.0f;
    float detail = 1.0f;         // 0..1 the share of vertices kept, below 0 automatic
};

// Each output may be absent; only those given are written. vertices and indices go together.
struct SpriteOutlineOutputs
{
    std::vector<std::vector<Vector2f>>* paths = nullptr;
    std::vector<SpriteVertex>* vertices = nullptr;
    std::vector<UInt16>* indices = nullptr;
    Rectf* meshRect = nullptr;
    Vector4f* uvTransform = nullptr;
};

void GenerateSpriteOutline(const SpriteOutlineRequest& request, const SpriteOutlineOutputs& outputs);
