#pragma once
// The sprite toolkit's sample content: an atlas drawn here (two flat squares), its sprite collection, and a
// sprite showing the first of them below the cube.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ObjectBodyWriter;
class PixelImage;
class SerializedFileWriter;

namespace samplesprites
{
// The atlas's first square, which the level's sprite shows.
constexpr uint8_t kSpriteColor[3] = {40, 190, 70};
// Its second square, "blue" (sprite 1).
constexpr uint8_t kBlueSquareColor[3] = {30, 60, 200};
// The sprite's centre in the level (a unit square facing the camera) and its side.
constexpr float kSpriteX = 0.0f;
constexpr float kSpriteY = -3.0f;
constexpr float kSpriteDistance = 8.0f;
constexpr float kSpriteSide = 1.0f;

// Local IDs from 500: the script assets of the collection, the sprite, the font and the text mesh (listed by
// the script manager).
constexpr int32_t kCollectionScriptLocalID = 500;
constexpr int32_t kSpriteScriptLocalID = 501;
constexpr int32_t kFontScriptLocalID = 502;
constexpr int32_t kTextMeshScriptLocalID = 503;
// The sprite shader (sprites and toolkit text), then the atlas, material, collection and sprite objects.
constexpr int32_t kShaderLocalID = 504;
constexpr int32_t kFirstObjectLocalID = 505;  // 10 objects
// The collection "SampleSprites" (a script component) among them.
constexpr int32_t kCollectionLocalID = kFirstObjectLocalID + 4;

// A sprite of a collection: its name, its place in the atlas (texture coordinates) and its quad's size.
struct CollectionSprite
{
    std::string name;
    float uMin, vMin, uMax, vMax;
    float width, height;
    float texelSize;
    // Its material among the collection's: 0 the collection's own, 1 on the extra materials in their order.
    int32_t materialIndex = 0;
};
// A picture drawn here as PNG bytes; empty when it cannot be encoded.
std::vector<uint8_t> EncodedPNG(const PixelImage& image);
// The atlas picture as a text asset, and the material a collection copies (through the sprite shader).
std::vector<uint8_t> AtlasTextBody(const char* name, const std::vector<uint8_t>& png);
// The material's shader may lie in another file of the level's (file index 1: the main data); with a texture (a
// local ID of the same file) it draws that texture, else the collection's copy takes the decoded atlas.
std::vector<uint8_t> CollectionMaterialBody(const char* name, int32_t shaderFileIndex = 0, int32_t texture = 0,
                                            int32_t shader = kShaderLocalID);
// How a collection holds its atlas: PNG bytes in a text asset, decoded when the collection loads (into a format
// the device converts first), or a stored texture its material draws as it is.
enum class CollectionAtlas { kPng, kTexture };
// A collection named name of the sprites on the atlas (local IDs in the same file): each sprite on the material, or
// on one of the extra materials its material index names.
std::vector<uint8_t> CollectionBody(int32_t gameObject, const char* name, const std::vector<CollectionSprite>& sprites,
                                    int32_t atlas, int32_t material, CollectionAtlas kind = CollectionAtlas::kPng,
                                    const std::vector<int32_t>& extraMaterials = {});

// The four script assets alone (an empty level still lists them).
void AddToolkitScripts(SerializedFileWriter& file);
// A script asset of the toolkits' assembly (global namespace).
std::vector<uint8_t> ToolkitScriptBody(const char* className);
// A stored script component up to its fields: game object, enabled, script, no name.
void AddBehaviourHeader(ObjectBodyWriter& body, int32_t gameObject, int32_t script);
// A game object on layer 0 (active unless told otherwise) with its components as (class ID, local ID) pairs.
std::vector<uint8_t> GameObjectBodyWith(const char* name, const std::vector<std::pair<int32_t, int32_t>>& components,
                                        bool active = true);
// A transform at (x, y, z) (local to its parent, 0 for a root), unrotated, unscaled, with its children.
std::vector<uint8_t> PlacedTransformBody(int32_t gameObject, float x, float y, float z,
                                         const std::vector<int32_t>& children = {}, int32_t parent = 0);
// An enabled camera clearing to the colour, its viewport the whole screen, near 0.3 and far 100, orthographic of
// half height orthographicSize or perspective of fieldOfView degrees, drawing every layer at depth -1, culling with
// the level's occlusion data when asked to, on the rendering path given (-1: the player settings').
std::vector<uint8_t> LevelCameraBody(int32_t gameObject, const float clearColor[3], bool orthographic,
                                     float orthographicSize, float fieldOfView = 60.0f, bool occlusionCulling = false,
                                     int32_t renderingPath = -1);
// A mesh filter without a mesh yet.
std::vector<uint8_t> EmptyFilterBody(int32_t gameObject);
// An enabled renderer without shadows or lightmap, drawing one material.
std::vector<uint8_t> UnlitRendererBody(int32_t gameObject, int32_t material);
// A plain sprite's stored fields: the collection, a white tint, the scale in x and y, the sprite id, no collider
// positions and sorting order 0.
std::vector<uint8_t> SpriteBody(int32_t gameObject, int32_t collection, int32_t spriteId, float scale = 1.0f);
// The same under a tint (over the atlas's colours) with its own scale in x and y.
std::vector<uint8_t> TintedSpriteBody(int32_t gameObject, int32_t collection, int32_t spriteId, const std::array<float, 3>& tint,
                                      float scaleX, float scaleY);
// The atlas, its material (through the shader at kShaderLocalID, written by the caller), the collection on
// "SampleSprites" and the sprite "SampleSprite" (transform, mesh filter, mesh renderer, sprite). False when
// the atlas cannot be encoded.
bool AddSpriteObjects(SerializedFileWriter& file);
} // namespace samplesprites
