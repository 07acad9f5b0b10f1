#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"

#include <cmath>

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Color;
using OrvelEngine::Color32;
using OrvelEngine::Mathf;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;

ORVEL_DEFINE_ENUM(skrimSpriteAnchor, "Assembly-CSharp-firstpass.dll", "", "skrimSpriteAnchor");

ORVEL_DEFINE_CLASS(skrimSpriteMeshBuilder, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimSpriteMeshBuilder")
{
}

namespace
{
// The nine cells of the sliced grid, two triangles each with the quad's facing; the centre cell last.
constexpr int32_t kBuilderSlicedCells[9][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 1}};
constexpr int32_t kBuilderQuadPattern[6] = {0, 3, 1, 2, 3, 0};

float BuilderLerp(float a, float b, float t)
{
    return a + (b - a) * Mathf::Clamp01(t);
}

float BuilderTrunc(float value)
{
    return static_cast<float>(managed::ConvToInt32(value));
}

uint8_t BuilderToByte(float channel)
{
    return static_cast<uint8_t>(managed::ConvToInt32(Mathf::Clamp01(channel) * 255.0f));
}

Vector3 BuilderScaled(Vector3 v, Vector3 scale)
{
    return Vector3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
}

bool BuilderIsQuad(skrimSpriteInfo* def)
{
    managed::NullCheck(def);
    Ref<Array<Vector3>> positions = def->positions;
    return positions->get_Length() == 4;
}

// 0 left / bottom, 1 centre / middle, 2 right / top; -1 for anchors outside 0-8.
int32_t BuilderColumnOf(skrimSpriteAnchor anchor)
{
    const int32_t value = static_cast<int32_t>(anchor);
    return value >= 0 && value <= 8 ? value % 3 : -1;
}

int32_t BuilderRowOf(skrimSpriteAnchor anchor)
{
    const int32_t value = static_cast<int32_t>(anchor);
    return value >= 0 && value <= 8 ? value / 3 : -1;
}

struct BuilderBox
{
    Vector3 min;
    Vector3 size;
};

BuilderBox BuilderBoxOf(Array<Vector3>* data)
{
    const Vector3 center = (*data)[0];
    const Vector3 size = (*data)[1];
    return {Vector3(center.x - size.x * 0.5f, center.y - size.y * 0.5f, center.z - size.z * 0.5f), size};
}

// The four texture coordinates of the part [f0, f1] of the quad's image, in the corner order of the
// image's placement in the atlas.
void BuilderWriteClippedUvs(Array<Vector2>* uvs, int32_t at, skrimSpriteInfo* def, float fx0, float fy0, float fx1,
                            float fy1)
{
    const Vector2 u0 = (*def->uvs)[0];
    const Vector2 u3 = (*def->uvs)[3];
    const bool rotated = def->flipMode == skrimSpriteFlip::RotatedA || def->flipMode == skrimSpriteFlip::RotatedB;
    if (!rotated)
    {
        const Vector2 lo(BuilderLerp(u0.x, u3.x, fx0), BuilderLerp(u0.y, u3.y, fy0));
        const Vector2 hi(BuilderLerp(u0.x, u3.x, fx1), BuilderLerp(u0.y, u3.y, fy1));
        (*uvs)[at] = Vector2(lo.x, lo.y);
        (*uvs)[at + 1] = Vector2(hi.x, lo.y);
        (*uvs)[at + 2] = Vector2(lo.x, hi.y);
        (*uvs)[at + 3] = Vector2(hi.x, hi.y);
        return;
    }
    // Stored turned: the image's x runs along the atlas's y.
    const Vector2 lo(BuilderLerp(u0.x, u3.x, fy0), BuilderLerp(u0.y, u3.y, fx0));
    const Vector2 hi(BuilderLerp(u0.x, u3.x, fy1), BuilderLerp(u0.y, u3.y, fx1));
    (*uvs)[at] = Vector2(lo.x, lo.y);
    (*uvs)[at + 1] = Vector2(lo.x, hi.y);
    (*uvs)[at + 2] = Vector2(hi.x, lo.y);
    (*uvs)[at + 3] = Vector2(hi.x, hi.y);
}

// Appends the two triangles of one box face, wound so that they face along the outward normal.
void BuilderAddFace(Array<int32_t>* table, int32_t& at, Array<Vector3>* corners, int32_t axis, float side)
{
    int32_t face[4];
    int32_t found = 0;
    for (int32_t i = 0; i < 8; ++i)
    {
        if ((*corners)[i].get_Item(axis) == side)
            face[found++] = i;
    }
    // face[0] and face[3] are opposite corners (the corner order walks the cube's bits).
    const Vector3 normal = axis == 0 ? Vector3(side, 0, 0) : axis == 1 ? Vector3(0, side, 0) : Vector3(0, 0, side);
    const int32_t triangles[2][3] = {{face[0], face[3], face[1]}, {face[2], face[3], face[0]}};
    for (const auto& triangle : triangles)
    {
        const Vector3 a = (*corners)[triangle[0]];
        const Vector3 b = (*corners)[triangle[1]];
        const Vector3 c = (*corners)[triangle[2]];
        const bool outward = Vector3::Dot(Vector3::Cross(b - a, c - a), normal) > 0.0f;
        (*table)[at++] = triangle[0];
        (*table)[at++] = outward ? triangle[1] : triangle[2];
        (*table)[at++] = outward ? triangle[2] : triangle[1];
    }
}
} // namespace

void skrimSpriteMeshBuilder::EnsureTables()
{
    if (boxTriangles != nullptr)
        return;
    Ref<Array<Vector3>> corners = Array<Vector3>::New(8);
    const float cornerValues[8][3] = {{-1, -1, -1}, {-1, -1, 1}, {1, -1, -1}, {1, -1, 1},
                                      {-1, 1, -1},  {-1, 1, 1},  {1, 1, -1},  {1, 1, 1}};
    for (int32_t i = 0; i < 8; ++i)
        (*corners)[i] = Vector3(cornerValues[i][0], cornerValues[i][1], cornerValues[i][2]);
    Ref<Array<int32_t>> outward = Array<int32_t>::New(36);
    int32_t at = 0;
    for (int32_t axis = 0; axis < 3; ++axis)
    {
        BuilderAddFace(outward.Get(), at, corners.Get(), axis, -1.0f);
        BuilderAddFace(outward.Get(), at, corners.Get(), axis, 1.0f);
    }
    Ref<Array<int32_t>> mirrored = Array<int32_t>::New(36);
    for (int32_t i = 0; i < 36; i += 3)
    {
        (*mirrored)[i] = (*outward)[i];
        (*mirrored)[i + 1] = (*outward)[i + 2];
        (*mirrored)[i + 2] = (*outward)[i + 1];
    }
    boxCorners = corners;
    boxTrianglesMirrored = mirrored;
    boxMatrix = Matrix4x4::get_identity();
    boxTriangles = outward;
}

void skrimSpriteMeshBuilder::FillSpriteColors(Array<Color32>* colors, int32_t offset, int32_t count, Color color,
                                              bool premultiply)
{
    if (premultiply)
    {
        color.r *= color.a;
        color.g *= color.a;
        color.b *= color.a;
    }
    const Color32 converted(BuilderToByte(color.r), BuilderToByte(color.g), BuilderToByte(color.b), BuilderToByte(color.a));
    for (int32_t i = 0; i < count; ++i)
        (*managed::NullCheck(colors))[offset + i] = converted;
}

void skrimSpriteMeshBuilder::CountSpriteGeometry(int32_t& vertexCount, int32_t& indexCount, skrimSpriteInfo* def)
{
    managed::NullCheck(def);
    vertexCount = def->positions->get_Length();
    indexCount = def->indices->get_Length();
}

void skrimSpriteMeshBuilder::FillSpriteGeometry(Array<Vector3>* positions, Array<Vector2>* uvs, Array<Vector3>* normals,
                                                Array<Vector4>* tangents, int32_t offset, skrimSpriteInfo* def,
                                                Vector3 scale)
{
    managed::NullCheck(def);
    const int32_t count = def->positions->get_Length();
    for (int32_t i = 0; i < count; ++i)
        (*managed::NullCheck(positions))[offset + i] = BuilderScaled((*def->positions)[i], scale);
    const int32_t uvCount = def->uvs->get_Length();
    for (int32_t i = 0; i < uvCount; ++i)
        (*managed::NullCheck(uvs))[offset + i] = (*def->uvs)[i];
    if (normals != nullptr && def->normals != nullptr)
    {
        for (int32_t i = 0; i < def->normals->get_Length(); ++i)
            (*normals)[offset + i] = (*def->normals)[i];
    }
    if (tangents != nullptr && def->tangents != nullptr)
    {
        for (int32_t i = 0; i < def->tangents->get_Length(); ++i)
            (*tangents)[offset + i] = (*def->tangents)[i];
    }
}

void skrimSpriteMeshBuilder::FillSpriteIndices(Array<int32_t>* indices, int32_t offset, int32_t firstVertex,
                                               skrimSpriteInfo* def)
{
    managed::NullCheck(def);
    const int32_t count = def->indices->get_Length();
    for (int32_t i = 0; i < count; ++i)
        (*managed::NullCheck(indices))[offset + i] = firstVertex + (*def->indices)[i];
}

void skrimSpriteMeshBuilder::CountClippedGeometry(int32_t& vertexCount, int32_t& indexCount, skrimSpriteInfo* def)
{
    const bool quad = BuilderIsQuad(def);
    vertexCount = quad ? 4 : 0;
    indexCount = quad ? 6 : 0;
}

void skrimSpriteMeshBuilder::FillClippedGeometry(Array<Vector3>* positions, Array<Vector2>* uvs, int32_t offset,
                                                 Vector3& boxCenter, Vector3& boxExtents, skrimSpriteInfo* def,
                                                 Vector3 scale, Vector2 clipBottomLeft, Vector2 clipTopRight,
                                                 float boxOffsetZ, float boxHalfDepth)
{
    boxCenter = Vector3::get_zero();
    boxExtents = Vector3::get_zero();
    if (!BuilderIsQuad(def))
        return;
    const BuilderBox untrimmed = BuilderBoxOf(def->untrimmedBoundsData.Get());
    const Vector3 uMax = untrimmed.min + untrimmed.size;
    const float x0 = BuilderLerp(untrimmed.min.x, uMax.x, clipBottomLeft.x);
    const float x1 = BuilderLerp(untrimmed.min.x, uMax.x, clipTopRight.x);
    const float y0 = BuilderLerp(untrimmed.min.y, uMax.y, clipBottomLeft.y);
    const float y1 = BuilderLerp(untrimmed.min.y, uMax.y, clipTopRight.y);

    const BuilderBox trimmed = BuilderBoxOf(def->boundsData.Get());
    const float fx0 = Mathf::Clamp01((x0 - trimmed.min.x) / trimmed.size.x);
    const float fy0 = Mathf::Clamp01((y0 - trimmed.min.y) / trimmed.size.y);
    const float fx1 = Mathf::Clamp01((x1 - trimmed.min.x) / trimmed.size.x);
    const float fy1 = Mathf::Clamp01((y1 - trimmed.min.y) / trimmed.size.y);

    const Vector3 p0 = (*def->positions)[0];
    const Vector3 p3 = (*def->positions)[3];
    const Vector3 lo(scale.x * BuilderLerp(p0.x, p3.x, fx0), scale.y * BuilderLerp(p0.y, p3.y, fy0), scale.z * p0.z);
    const Vector3 hi(scale.x * BuilderLerp(p0.x, p3.x, fx1), scale.y * BuilderLerp(p0.y, p3.y, fy1), lo.z);
    boxCenter = Vector3(lo.x + (hi.x - lo.x) * 0.5f, lo.y + (hi.y - lo.y) * 0.5f, boxOffsetZ);
    boxExtents = Vector3((hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, boxHalfDepth);

    managed::NullCheck(positions);
    (*positions)[offset] = Vector3(lo.x, lo.y, lo.z);
    (*positions)[offset + 1] = Vector3(hi.x, lo.y, lo.z);
    (*positions)[offset + 2] = Vector3(lo.x, hi.y, lo.z);
    (*positions)[offset + 3] = Vector3(hi.x, hi.y, lo.z);
    BuilderWriteClippedUvs(managed::NullCheck(uvs), offset, def, fx0, fy0, fx1, fy1);
}

void skrimSpriteMeshBuilder::FillClippedIndices(Array<int32_t>* indices, int32_t offset, int32_t firstVertex,
                                                skrimSpriteInfo* def)
{
    if (!BuilderIsQuad(def))
        return;
    for (int32_t k = 0; k < 6; ++k)
        (*managed::NullCheck(indices))[offset + k] = firstVertex + kBuilderQuadPattern[k];
}

void skrimSpriteMeshBuilder::CountSlicedGeometry(int32_t& vertexCount, int32_t& indexCount, skrimSpriteInfo* def,
                                                 bool borderOnly)
{
    const bool quad = BuilderIsQuad(def);
    vertexCount = quad ? 16 : 0;
    indexCount = quad ? (borderOnly ? 48 : 54) : 0;
}

void skrimSpriteMeshBuilder::FillSlicedGeometry(Array<Vector3>* positions, Array<Vector2>* uvs, int32_t offset,
                                                Vector3& boxCenter, Vector3& boxExtents, skrimSpriteInfo* def,
                                                skrimSpriteAnchor anchor, Vector3 scale, Vector2 dimensions,
                                                Vector2 borderBottomLeft, Vector2 borderTopRight, float boxOffsetZ,
                                                float boxHalfDepth)
{
    boxCenter = Vector3::get_zero();
    boxExtents = Vector3::get_zero();
    if (!BuilderIsQuad(def))
        return;
    // The anchor offset is in whole pixels.
    const int32_t column = BuilderColumnOf(anchor);
    const int32_t row = BuilderRowOf(anchor);
    const float offsetX = column == 1 ? -BuilderTrunc(dimensions.x * 0.5f) : column == 2 ? -BuilderTrunc(dimensions.x) : 0.0f;
    const float offsetY = row == 1 ? -BuilderTrunc(dimensions.y * 0.5f) : row == 2 ? -BuilderTrunc(dimensions.y) : 0.0f;
    const Vector2 texel = def->texelSize;
    const float width = dimensions.x * texel.x;
    const float height = dimensions.y * texel.y;
    const Vector3 origin(texel.x * offsetX, texel.y * offsetY, 0.0f);
    boxCenter = Vector3(scale.x * (width * 0.5f + texel.x * offsetX), scale.y * (height * 0.5f + texel.y * offsetY),
                        boxOffsetZ);
    boxExtents = Vector3(scale.x * width * 0.5f, scale.y * height * 0.5f, boxHalfDepth);

    const Vector3 p0 = (*def->positions)[0];
    const float quadWidth = (*def->positions)[1].x - p0.x;
    const float quadHeight = (*def->positions)[2].y - p0.y;
    const float left = borderBottomLeft.x;
    const float bottom = borderBottomLeft.y;
    const float right = borderTopRight.x;
    const float top = borderTopRight.y;
    const float rows[4] = {0.0f, bottom * quadHeight, height - top * quadHeight, height};
    const float columns[4] = {0.0f, left * quadWidth, width - right * quadWidth, width};

    const Vector2 u0 = (*def->uvs)[0];
    const Vector2 du = (*def->uvs)[1] - u0;
    const Vector2 dv = (*def->uvs)[2] - u0;
    const Vector2 rowBases[4] = {u0, u0 + dv * bottom, u0 + dv * (1.0f - top), u0 + dv};
    const Vector2 columnSteps[4] = {Vector2::get_zero(), du * left, du * (1.0f - right), du};
    managed::NullCheck(positions);
    managed::NullCheck(uvs);
    for (int32_t r = 0; r < 4; ++r)
    {
        for (int32_t c = 0; c < 4; ++c)
        {
            const int32_t at = offset + 4 * r + c;
            (*positions)[at] = BuilderScaled(origin + Vector3(columns[c], rows[r], 0.0f), scale);
            (*uvs)[at] = rowBases[r] + columnSteps[c];
        }
    }
}

void skrimSpriteMeshBuilder::FillSlicedIndices(Array<int32_t>* indices, int32_t offset, int32_t firstVertex,
                                               skrimSpriteInfo* def, bool borderOnly)
{
    if (!BuilderIsQuad(def))
        return;
    Ref<Array<int32_t>> entries = Array<int32_t>::New(54);
    for (int32_t cell = 0; cell < 9; ++cell)
    {
        const int32_t base = 4 * kBuilderSlicedCells[cell][0] + kBuilderSlicedCells[cell][1];
        const int32_t corners[4] = {base, base + 1, base + 4, base + 5};
        for (int32_t k = 0; k < 6; ++k)
            (*entries)[cell * 6 + k] = corners[kBuilderQuadPattern[k]];
    }
    const int32_t count = borderOnly ? 48 : 54;
    for (int32_t k = 0; k < count; ++k)
        (*managed::NullCheck(indices))[offset + k] = firstVertex + (*entries)[k];
}

bool skrimSpriteMeshBuilder::TileCounts(skrimSpriteInfo* def, Vector2 dimensions, bool report, int32_t& tilesX,
                                        int32_t& tilesY)
{
    managed::NullCheck(def);
    tilesX = 0;
    tilesY = 0;
    const Vector3 cell = (*def->untrimmedBoundsData)[1];
    if (!(cell.x > 0.0f) || !(cell.y > 0.0f))
        return false;
    const float countX = std::ceil(dimensions.x * def->texelSize.x / cell.x);
    const float countY = std::ceil(dimensions.y * def->texelSize.y / cell.y);
    // A size that is not positive, or a NaN: nothing to tile.
    if (!(countX >= 1.0f) || !(countY >= 1.0f))
        return false;
    if (countX > MaxTiles || countY > MaxTiles || countX * countY > MaxTiles)
    {
        if (report)
        {
            Ref<System::String> text = System::String::Concat(
                "Tiled sprite '"_s, def->name.Get(), "' needs more tiles than one mesh can index; it is left empty"_s);
            OrvelEngine::Debug::LogError(text.Get());
        }
        return false;
    }
    tilesX = managed::ConvToInt32(countX);
    tilesY = managed::ConvToInt32(countY);
    return true;
}

void skrimSpriteMeshBuilder::CountTiledGeometry(int32_t& vertexCount, int32_t& indexCount, skrimSpriteInfo* def,
                                                Vector2 dimensions)
{
    int32_t tilesX = 0;
    int32_t tilesY = 0;
    TileCounts(def, dimensions, true, tilesX, tilesY);
    vertexCount = 4 * tilesX * tilesY;
    indexCount = 6 * tilesX * tilesY;
}

void skrimSpriteMeshBuilder::FillTiledGeometry(Array<Vector3>* positions, Array<Vector2>* uvs, int32_t offset,
                                               Vector3& boxCenter, Vector3& boxExtents, skrimSpriteInfo* def,
                                               skrimSpriteAnchor anchor, Vector3 scale, Vector2 dimensions,
                                               float boxOffsetZ, float boxHalfDepth)
{
    boxCenter = Vector3::get_zero();
    boxExtents = Vector3::get_zero();
    int32_t tilesX = 0;
    int32_t tilesY = 0;
    const bool any = TileCounts(def, dimensions, false, tilesX, tilesY);
    const Vector2 texel = def->texelSize;
    const Vector3 untrimmedSize = (*def->untrimmedBoundsData)[1];
    const Vector2 size(scale.x * dimensions.x * texel.x, scale.y * dimensions.y * texel.y);
    const Vector2 cell(scale.x * untrimmedSize.x, scale.y * untrimmedSize.y);
    const Vector2 tolerance(0.1f * texel.x * scale.x, 0.1f * texel.y * scale.y);

    const int32_t column = BuilderColumnOf(anchor);
    const int32_t row = BuilderRowOf(anchor);
    const Vector3 origin(column == 1 ? -size.x * 0.5f : column == 2 ? -size.x : 0.0f,
                         row == 1 ? -size.y * 0.5f : row == 2 ? -size.y : 0.0f, 0.0f);
    boxCenter = Vector3(origin.x + size.x * 0.5f, origin.y + size.y * 0.5f, boxOffsetZ);
    boxExtents = Vector3(size.x * 0.5f, size.y * 0.5f, boxHalfDepth);
    if (!any)
        return;

    const Vector3 p0 = (*def->positions)[0];
    const Vector3 p3 = (*def->positions)[3];
    const Vector3 shift = origin - BuilderScaled(p0, scale);
    managed::NullCheck(positions);
    managed::NullCheck(uvs);
    for (int32_t r = 0; r < tilesY; ++r)
    {
        const float y = static_cast<float>(r) * cell.y;
        for (int32_t c = 0; c < tilesX; ++c)
        {
            const float x = static_cast<float>(c) * cell.x;
            const int32_t v = offset + 4 * (r * tilesX + c);
            float fx = 1.0f;
            float fy = 1.0f;
            if (std::fabs(x + cell.x) > std::fabs(size.x) + tolerance.x)
                fx = std::fmod(size.x, cell.x) / cell.x;
            if (std::fabs(y + cell.y) > std::fabs(size.y) + tolerance.y)
                fy = std::fmod(size.y, cell.y) / cell.y;
            const Vector3 corner = Vector3(x, y, 0.0f) + shift;
            if (fx == 1.0f && fy == 1.0f)
            {
                for (int32_t k = 0; k < 4; ++k)
                {
                    (*positions)[v + k] = corner + BuilderScaled((*def->positions)[k], scale);
                    (*uvs)[v + k] = (*def->uvs)[k];
                }
                continue;
            }
            // The last column and row are cut to what is left of the size.
            const Vector3 a = BuilderScaled(p0, scale);
            const Vector3 b(scale.x * BuilderLerp(p0.x, p3.x, fx), scale.y * BuilderLerp(p0.y, p3.y, fy), a.z);
            (*positions)[v] = corner + Vector3(a.x, a.y, a.z);
            (*positions)[v + 1] = corner + Vector3(b.x, a.y, a.z);
            (*positions)[v + 2] = corner + Vector3(a.x, b.y, a.z);
            (*positions)[v + 3] = corner + Vector3(b.x, b.y, a.z);
            BuilderWriteClippedUvs(uvs, v, def, 0.0f, 0.0f, fx, fy);
        }
    }
}

void skrimSpriteMeshBuilder::FillTiledIndices(Array<int32_t>* indices, int32_t offset, int32_t firstVertex,
                                              skrimSpriteInfo* def, Vector2 dimensions)
{
    int32_t tilesX = 0;
    int32_t tilesY = 0;
    if (!TileCounts(def, dimensions, false, tilesX, tilesY))
        return;
    const int32_t tiles = tilesX * tilesY;
    for (int32_t t = 0; t < tiles; ++t)
    {
        for (int32_t k = 0; k < 6; ++k)
            (*managed::NullCheck(indices))[offset + 6 * t + k] = firstVertex + 4 * t + (*def->indices)[k];
    }
}

void skrimSpriteMeshBuilder::FillBoxColliderMesh(Array<Vector3>* positions, Array<int32_t>* indices,
                                                 int32_t positionOffset, int32_t indexOffset, int32_t firstVertex,
                                                 Matrix4x4 transform, Vector3 center, Vector3 extents, Vector3 scale)
{
    EnsureTables();
    boxMatrix.m00 = extents.x * scale.x;
    boxMatrix.m11 = extents.y * scale.y;
    boxMatrix.m22 = extents.z * scale.z;
    boxMatrix.m03 = center.x * scale.x;
    boxMatrix.m13 = center.y * scale.y;
    boxMatrix.m23 = center.z * scale.z;
    const Matrix4x4 m = transform * boxMatrix;
    for (int32_t i = 0; i < 8; ++i)
        (*managed::NullCheck(positions))[positionOffset + i] = m.MultiplyPoint((*boxCorners)[i]);
    const float s = transform.m00 * transform.m11 * transform.m22 * scale.x * scale.y * scale.z;
    Ref<Array<int32_t>> table = s >= 0.0f ? boxTriangles : boxTrianglesMirrored;
    for (int32_t j = 0; j < 36; ++j)
        (*managed::NullCheck(indices))[indexOffset + j] = firstVertex + (*table)[j];
}

void skrimSpriteMeshBuilder::FillDefinitionColliderMesh(Array<Vector3>* positions, Array<int32_t>* indices,
                                                        int32_t positionOffset, int32_t indexOffset, int32_t firstVertex,
                                                        skrimSpriteInfo* def, Matrix4x4 transform, Vector3 scale)
{
    managed::NullCheck(def);
    const int32_t count = def->colliderVertices->get_Length();
    for (int32_t i = 0; i < count; ++i)
        (*managed::NullCheck(positions))[positionOffset + i] =
            transform.MultiplyPoint(BuilderScaled((*def->colliderVertices)[i], scale));
    // The transform alone decides the winding here; the scale is baked into the vertices.
    const float s = transform.m00 * transform.m11 * transform.m22;
    Ref<Array<int32_t>> list = s >= 0.0f ? def->colliderIndicesFront : def->colliderIndicesBack;
    for (int32_t j = 0; j < list->get_Length(); ++j)
        (*managed::NullCheck(indices))[indexOffset + j] = firstVertex + (*list)[j];
}

void skrimSpriteMeshBuilder::InterpolateNormals(Array<Vector3>* positions, Vector3 min, Vector3 max,
                                                Array<Vector3>* quadNormals, Array<Vector4>* quadTangents,
                                                Array<Vector3>* normalsOut, Array<Vector4>* tangentsOut)
{
    const Vector3 extent = max - min;
    const bool normals = quadNormals != nullptr && quadNormals->get_Length() == 4;
    const bool tangents = quadTangents != nullptr && quadTangents->get_Length() == 4;
    managed::NullCheck(positions);
    for (int32_t i = 0; i < positions->get_Length(); ++i)
    {
        const Vector3 p = (*positions)[i];
        const float h = (p.x - min.x) / extent.x;
        const float l = (p.y - min.y) / extent.y;
        const float weights[4] = {(1.0f - h) * (1.0f - l), h * (1.0f - l), (1.0f - h) * l, h * l};
        if (normals && normalsOut != nullptr && i < normalsOut->get_Length())
        {
            Vector3 sum = Vector3::get_zero();
            for (int32_t k = 0; k < 4; ++k)
                sum = sum + (*quadNormals)[k] * weights[k];
            (*normalsOut)[i] = sum;
        }
        if (tangents && tangentsOut != nullptr && i < tangentsOut->get_Length())
        {
            Vector4 sum = Vector4::get_zero();
            for (int32_t k = 0; k < 4; ++k)
                sum = sum + (*quadTangents)[k] * weights[k];
            (*tangentsOut)[i] = sum;
        }
    }
}

Vector2 skrimSpriteMeshBuilder::RegionAnchorOffset(skrimSpriteAnchor anchor, float width, float height)
{
    const int32_t column = BuilderColumnOf(anchor);
    const int32_t row = BuilderRowOf(anchor);
    if (column < 0)
        return Vector2::get_zero();
    const float x = column == 0 ? 0.0f : column == 1 ? BuilderTrunc(width * 0.5f) : BuilderTrunc(width);
    const float y = row == 0 ? BuilderTrunc(height) : row == 1 ? BuilderTrunc(height * 0.5f) : 0.0f;
    return Vector2(x, y);
}
} // namespace Skrimkit
