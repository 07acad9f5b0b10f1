#include "Tools/SampleBundle/SampleSprites.h"

#include <array>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Utilities/DynamicArray.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplesprites
{
namespace
{
constexpr int32_t kSpritesGameObjectClass = 1;
constexpr int32_t kSpritesTransformClass = 4;
constexpr int32_t kSpritesMaterialClass = 21;
constexpr int32_t kSpritesMeshRendererClass = 23;
constexpr int32_t kSpritesMeshFilterClass = 33;
constexpr int32_t kSpritesTextAssetClass = 49;
constexpr int32_t kSpritesBehaviourClass = 114;
constexpr int32_t kSpritesScriptClass = 115;

// The atlas: two squares side by side, the sprite's colour on the left and blue on the right.
constexpr int kSpritesAtlasWidth = 16;
constexpr int kSpritesAtlasHeight = 8;

// Texel centres only, so filtering never reaches the neighbour; unit quads of 5 texels a side.
constexpr float kSpritesVMin = 1.5f / kSpritesAtlasHeight, kSpritesVMax = 6.5f / kSpritesAtlasHeight;
const CollectionSprite kSpritesSquares[] = {
    {"green", 1.5f / 16, kSpritesVMin, 6.5f / 16, kSpritesVMax, kSpriteSide, kSpriteSide, kSpriteSide / 5},
    {"blue", 9.5f / 16, kSpritesVMin, 14.5f / 16, kSpritesVMax, kSpriteSide, kSpriteSide, kSpriteSide / 5}};

std::vector<uint8_t> SpritesAtlasPNG()
{
    Image image(kSpritesAtlasWidth, kSpritesAtlasHeight, kTexFormatRGBA32);
    image.ClearImage(ColorRGBA32(kSpriteColor[0], kSpriteColor[1], kSpriteColor[2], 255));
    PixelImage right = image.GetSubImage(kSpritesAtlasWidth / 2, 0, kSpritesAtlasWidth / 2, kSpritesAtlasHeight);
    right.ClearImage(ColorRGBA32(kBlueSquareColor[0], kBlueSquareColor[1], kBlueSquareColor[2], 255));
    return EncodedPNG(image);
}




void SpritesVector3s(ObjectBodyWriter& body, const std::vector<std::array<float, 3>>& points)
{
    body.Int32(static_cast<int32_t>(points.size()));
    for (const auto& p : points)
        body.Float(p[0]).Float(p[1]).Float(p[2]);
}

// One sprite record: a quad about the origin, two triangles, material 0.
void SpritesInfoFields(ObjectBodyWriter& body, const CollectionSprite& sprite, int32_t material, const char* source)
{
    const float w = sprite.width * 0.5f, h = sprite.height * 0.5f;
    body.String(sprite.name);
    SpritesVector3s(body, {{0, 0, 0}, {sprite.width, sprite.height, 0}}); // bounds: centre, size
    SpritesVector3s(body, {{0, 0, 0}, {sprite.width, sprite.height, 0}}); // untrimmed bounds
    body.Float(sprite.texelSize).Float(sprite.texelSize);
    SpritesVector3s(body, {{-w, -h, 0}, {w, -h, 0}, {-w, h, 0}, {w, h, 0}});
    body.Int32(0).Int32(0);                                             // no normals, no tangents
    body.Int32(4).Float(sprite.uMin).Float(sprite.vMin).Float(sprite.uMax).Float(sprite.vMin);
    body.Float(sprite.uMin).Float(sprite.vMax).Float(sprite.uMax).Float(sprite.vMax);
    body.Int32(6).Int32(0).Int32(3).Int32(1).Int32(2).Int32(3).Int32(0);
    body.PPtr(0, material).Int32(sprite.materialIndex);                 // material, its id
    body.String(source).Bool(false).Align();                            // source, no region extraction
    body.Int32(0).Int32(0).Int32(0).Int32(0);                           // region
    body.Int32(0).Bool(false).Align().Int32(0).Int32(0);                // no flip, plain quad, 3D, no collider
    body.Int32(0);                                                      // no params
    body.Int32(0).Int32(0).Int32(0).Bool(false).Align().Bool(false).Align(); // no collider geometry
    body.Int32(0).Int32(0).Int32(0);                                    // no outlines, no attach points
}

} // namespace

std::vector<uint8_t> EncodedPNG(const PixelImage& image)
{
    DynamicArray<uint8_t> encoded;
    if (!EncodeImageToPNG(image, encoded))
        return {};
    return std::vector<uint8_t>(encoded.begin(), encoded.end());
}

std::vector<uint8_t> AtlasTextBody(const char* name, const std::vector<uint8_t>& png)
{
    ObjectBodyWriter body;
    body.String(name).String(std::string(png.begin(), png.end())).String("");
    return body.Bytes();
}

std::vector<uint8_t> CollectionMaterialBody(const char* name, int32_t shaderFileIndex, int32_t texture, int32_t shader)
{
    ObjectBodyWriter body;
    body.String(name).PPtr(shaderFileIndex, shader).Int32(0).Int32(-1);
    if (texture != 0)
        body.Int32(1).String("_MainTex").PPtr(0, texture).Float(1).Float(1).Float(0).Float(0);
    else
        body.Int32(0);
    body.Int32(0).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> CollectionBody(int32_t gameObject, const char* name, const std::vector<CollectionSprite>& sprites,
                                    int32_t atlas, int32_t material, CollectionAtlas kind,
                                    const std::vector<int32_t>& extraMaterials)
{
    std::vector<int32_t> materials = {material};
    materials.insert(materials.end(), extraMaterials.begin(), extraMaterials.end());
    const int32_t materialCount = static_cast<int32_t>(materials.size());
    ObjectBodyWriter body;
    AddBehaviourHeader(body, gameObject, kCollectionScriptLocalID);
    body.Int32(3).Bool(true).Align().Bool(true).Align();   // format, material ids resolved, material copies
    body.Int32(static_cast<int32_t>(sprites.size()));
    const std::string source = std::string(name) + "Atlas";
    for (const CollectionSprite& sprite : sprites)
    {
        const bool known = sprite.materialIndex >= 0 && sprite.materialIndex < materialCount;
        SpritesInfoFields(body, sprite, known ? materials[size_t(sprite.materialIndex)] : 0, source.c_str());
    }
    body.Bool(false).Align();                              // straight alpha
    body.PPtr(0, material);                                // material
    body.Int32(materialCount);                             // materials
    for (int32_t each : materials)
        body.PPtr(0, each);
    if (kind == CollectionAtlas::kTexture)
        body.Int32(1).PPtr(0, atlas).Int32(0).Int32(0);    // the texture; no PNG to decode
    else
    {
        body.Int32(0).Int32(1).PPtr(0, atlas);             // no texture: PNG 0, decoded on load for every material
        body.Int32(materialCount);
        for (int32_t i = 0; i < materialCount; ++i)
            body.Int32(0);
    }
    body.Int32(0).Bool(false).Align();                     // point filtering, no mip maps
    body.String(name).String(name);                        // source asset, collection name
    body.Float(1.0f).Float(1.0f).Int32(0).String("");      // 1 / ortho size, half target height, key, note
    body.Bool(false).Align().Bool(false).Align();          // not loadable by name, no platform variants
    body.Int32(0).Int32(0).Bool(false).Align();            // platform names, ids, does not own its assets
    return body.Bytes();
}

std::vector<uint8_t> ToolkitScriptBody(const char* className)
{
    ObjectBodyWriter body;
    body.String(className).Int32(0).UInt32Value(0).String(className).String("").String("Assembly-CSharp-firstpass.dll");
    body.Bool(false);
    return body.Bytes();
}

std::vector<uint8_t> SpriteBody(int32_t gameObject, int32_t collection, int32_t spriteId, float scale)
{
    return TintedSpriteBody(gameObject, collection, spriteId, {1.0f, 1.0f, 1.0f}, scale, scale);
}

std::vector<uint8_t> TintedSpriteBody(int32_t gameObject, int32_t collection, int32_t spriteId, const std::array<float, 3>& tint,
                                      float scaleX, float scaleY)
{
    ObjectBodyWriter body;
    AddBehaviourHeader(body, gameObject, kSpriteScriptLocalID);
    body.PPtr(0, collection);
    body.Float(tint[0]).Float(tint[1]).Float(tint[2]).Float(1);
    body.Float(scaleX).Float(scaleY).Float(1);
    body.Int32(spriteId);
    body.PPtr(0, 0).Int32(0).Int32(0).PPtr(0, 0).PPtr(0, 0);  // no colliders of its own yet
    body.Int32(0).Int32(0);   // no collider positions, sorting order 0
    return body.Bytes();
}

std::vector<uint8_t> GameObjectBodyWith(const char* name, const std::vector<std::pair<int32_t, int32_t>>& components,
                                        bool active)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(components.size()));
    for (const auto& [classID, pathID] : components)
        body.Int32(classID).PPtr(0, pathID);
    body.UInt32Value(0).String(name).Int16(0).Bool(active);
    return body.Bytes();
}

std::vector<uint8_t> LevelCameraBody(int32_t gameObject, const float clearColor[3], bool orthographic,
                                     float orthographicSize, float fieldOfView, bool occlusionCulling,
                                     int32_t renderingPath)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2).Float(clearColor[0]).Float(clearColor[1]).Float(clearColor[2]).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(100.0f).Float(fieldOfView).Bool(orthographic).Align();
    body.Float(orthographicSize).Float(0.0f).UInt32Value(~0u);
    body.Int32(renderingPath).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(occlusionCulling).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

std::vector<uint8_t> PlacedTransformBody(int32_t gameObject, float x, float y, float z,
                                         const std::vector<int32_t>& children, int32_t parent)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(x).Float(y).Float(z);
    body.Float(1).Float(1).Float(1);
    body.Int32(static_cast<int32_t>(children.size()));
    for (int32_t child : children)
        body.PPtr(0, child);
    body.PPtr(0, parent);
    return body.Bytes();
}

std::vector<uint8_t> EmptyFilterBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0); // the toolkit component makes its mesh on awake
    return body.Bytes();
}

// Enabled, no shadows, no lightmap, the given material (the toolkit puts its own in), not batched.
std::vector<uint8_t> UnlitRendererBody(int32_t gameObject, int32_t material)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, material);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    return body.Bytes();
}

void AddBehaviourHeader(ObjectBodyWriter& body, int32_t gameObject, int32_t script)
{
    body.PPtr(0, gameObject).Bool(true).Align().PPtr(0, script).String("");
}

void AddToolkitScripts(SerializedFileWriter& file)
{
    file.AddObject(kCollectionScriptLocalID, kSpritesScriptClass, ToolkitScriptBody("skrimSpriteCollectionData"));
    file.AddObject(kSpriteScriptLocalID, kSpritesScriptClass, ToolkitScriptBody("skrimSprite"));
    file.AddObject(kFontScriptLocalID, kSpritesScriptClass, ToolkitScriptBody("skrimFontData"));
    file.AddObject(kTextMeshScriptLocalID, kSpritesScriptClass, ToolkitScriptBody("skrimTextMesh"));
}

bool AddSpriteObjects(SerializedFileWriter& file)
{
    const std::vector<uint8_t> png = SpritesAtlasPNG();
    if (png.empty())
    {
        fprintf(stderr, "orvel-sample-bundle: cannot encode the sprite atlas\n");
        return false;
    }
    const int32_t id = kFirstObjectLocalID;
    file.AddObject(id + 0, kSpritesTextAssetClass, AtlasTextBody("SampleSpritesAtlas", png));
    file.AddObject(id + 1, kSpritesMaterialClass, CollectionMaterialBody("SampleSprites"));
    file.AddObject(id + 2, kSpritesGameObjectClass,
                   GameObjectBodyWith("SampleSprites", {{kSpritesTransformClass, id + 3}, {kSpritesBehaviourClass, id + 4}}));
    file.AddObject(id + 3, kSpritesTransformClass, PlacedTransformBody(id + 2, 0, 0, 0));
    file.AddObject(kCollectionLocalID, kSpritesBehaviourClass,
                   CollectionBody(id + 2, "SampleSprites", {std::begin(kSpritesSquares), std::end(kSpritesSquares)}, id + 0,
                                  id + 1));
    file.AddObject(id + 5, kSpritesGameObjectClass,
                   GameObjectBodyWith("SampleSprite", {{kSpritesTransformClass, id + 6},
                                                          {kSpritesMeshFilterClass, id + 7},
                                                          {kSpritesMeshRendererClass, id + 8},
                                                          {kSpritesBehaviourClass, id + 9}}));
    file.AddObject(id + 6, kSpritesTransformClass, PlacedTransformBody(id + 5, kSpriteX, kSpriteY, kSpriteDistance));
    file.AddObject(id + 7, kSpritesMeshFilterClass, EmptyFilterBody(id + 5));
    file.AddObject(id + 8, kSpritesMeshRendererClass, UnlitRendererBody(id + 5, id + 1));
    file.AddObject(id + 9, kSpritesBehaviourClass, SpriteBody(id + 5, kCollectionLocalID, 0));
    return true;
}
} // namespace samplesprites
