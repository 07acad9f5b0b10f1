#include "Toolkits/Skrimkit/Sprites/skrimCollectionBuilder.h"

#include <vector>

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Shader.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Rect;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::String;

ORVEL_DEFINE_CLASS(skrimCollectionBuilder, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimCollectionBuilder")
{
}

namespace
{
constexpr int32_t kBuilderQuadIndices[6] = {0, 3, 1, 2, 3, 0};
constexpr float kBuilderInset = 0.001f;  // texture coordinates keep a thousandth of a pixel inside the region

Ref<Array<Vector3>> BuilderPair(Vector3 first, Vector3 second)
{
    Ref<Array<Vector3>> pair = Array<Vector3>::New(2);
    (*pair)[0] = first;
    (*pair)[1] = second;
    return pair;
}

// One packer entry while it is read.
struct PackerEntry
{
    Ref<String> name = ""_s;
    Rect region;
    Rect trim;
    bool hasTrim = false;
    bool rotated = false;
};

// The blank-separated integers of a line after its first two characters; a missing one fails the parse.
void PackerNumbers(String* line, int32_t* values, int32_t count)
{
    Ref<String> rest = line->get_Length() > 2 ? line->Substring(2) : Ref<String>(""_s);
    int32_t at = 0;
    for (int32_t k = 0; k < count; ++k)
    {
        while (at < rest->get_Length() && rest->get_Chars(at) == u' ')
            ++at;
        int32_t end = at;
        while (end < rest->get_Length() && rest->get_Chars(end) != u' ')
            ++end;
        Ref<String> number = rest->Substring(at, end - at);
        values[k] = bcl::ParseInt32(number.Get());
        at = end;
    }
}

Rect PackerRect(String* line)
{
    int32_t v[4];
    PackerNumbers(line, v, 4);
    return Rect(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
}
} // namespace

Ref<skrimSpriteCollectionData> skrimCollectionBuilder::CreateFromTexture(OrvelEngine::GameObject* parent,
                                                                         OrvelEngine::Texture* texture,
                                                                         skrimCollectionSize* size, Array<String>* names,
                                                                         Array<Rect>* regions, Array<Rect>* trims,
                                                                         Array<Vector2>* anchors, int32_t textureWidth,
                                                                         int32_t textureHeight, Array<bool>* rotated)
{
    managed::NullCheck(size);
    managed::NullCheck(regions);
    Ref<OrvelEngine::Shader> shader = OrvelEngine::Shader::Find(String::New(kShaderName).Get());
    if (!OrvelEngine::Object::op_Implicit(shader.Get()))
    {
        Ref<String> text = String::Concat("Sprite collection builder: the shader '"_s, String::New(kShaderName).Get(),
                                          "' is not loaded; no collection is made"_s);
        OrvelEngine::Debug::LogError(text.Get());
        return nullptr;
    }
    Ref<OrvelEngine::GameObject> holder(parent);
    if (holder == nullptr)
        holder = managed::New<OrvelEngine::GameObject>(String::New(kObjectName).Get());
    Ref<skrimSpriteCollectionData> data = holder->AddComponent<skrimSpriteCollectionData>();
    data->set_ownsAssets(true);
    data->formatVersion = 3;
    data->invOrthoSize = 1.0f / size->get_OrthoSize();
    data->halfTargetHeight = size->get_TargetHeight() * 0.5f;
    data->premultipliedAlpha = false;
    Ref<OrvelEngine::Material> material = managed::New<OrvelEngine::Material>(shader.Get());
    material->set_mainTexture(texture);
    data->material = material;
    data->materials = Array<OrvelEngine::Material>::New(1);
    (*data->materials)[0] = material;
    data->textures = Array<OrvelEngine::Texture>::New(1);
    (*data->textures)[0] = Ref<OrvelEngine::Texture>(texture);
    data->buildKey = OrvelEngine::Random::Range(0, 2147483647);
    const float p = size->get_OrthoSize() * 2.0f / size->get_TargetHeight();
    const int32_t count = regions->get_Length();
    data->sprites = Array<skrimSpriteInfo>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const Rect region = (*regions)[i];
        const bool turned = rotated != nullptr && rotated->get_Length() > i && (*rotated)[i];
        Rect trim = turned ? Rect(0, 0, region.height, region.width) : Rect(0, 0, region.width, region.height);
        if (trims != nullptr && trims->get_Length() > 0)
            trim = (*trims)[i];
        Ref<String> name = (*managed::NullCheck(names))[i];
        Ref<skrimSpriteInfo> record = BuildSpriteInfo(name.Get(), turned, textureWidth, textureHeight, p, region, trim,
                                                      (*managed::NullCheck(anchors))[i]);
        record->material = material;
        (*data->sprites)[i] = record;
    }
    return data;
}

Ref<skrimSpriteCollectionData> skrimCollectionBuilder::CreateFromRegionsSized(OrvelEngine::Texture* texture,
                                                                              skrimCollectionSize* size,
                                                                              Array<String>* names, Array<Rect>* regions,
                                                                              Array<Rect>* trims, Array<Vector2>* anchors,
                                                                              Array<bool>* rotated, int32_t textureWidth,
                                                                              int32_t textureHeight)
{
    return CreateFromTexture(nullptr, texture, size, names, regions, trims, anchors, textureWidth, textureHeight, rotated);
}

Ref<skrimSpriteCollectionData> skrimCollectionBuilder::CreateFromRegions(OrvelEngine::Texture* texture,
                                                                         skrimCollectionSize* size, Array<String>* names,
                                                                         Array<Rect>* regions, Array<Vector2>* anchors)
{
    managed::NullCheck(texture);
    return CreateFromTexture(nullptr, texture, size, names, regions, nullptr, anchors, texture->get_width(),
                             texture->get_height(), nullptr);
}

Ref<skrimSpriteCollectionData> skrimCollectionBuilder::CreateSingle(OrvelEngine::Texture* texture,
                                                                    skrimCollectionSize* size, int32_t x, int32_t y,
                                                                    int32_t w, int32_t h, int32_t anchorX, int32_t anchorY)
{
    Ref<Array<String>> names = Array<String>::New(1);
    (*names)[0] = String::New(kSingleSpriteName);
    Ref<Array<Rect>> regions = Array<Rect>::New(1);
    (*regions)[0] = Rect(float(x), float(y), float(w), float(h));
    Ref<Array<Vector2>> anchors = Array<Vector2>::New(1);
    (*anchors)[0] = Vector2(float(anchorX), float(anchorY));
    return CreateFromRegions(texture, size, names.Get(), regions.Get(), anchors.Get());
}

Ref<skrimSpriteCollectionData> skrimCollectionBuilder::CreateFromPackerData(skrimCollectionSize* size, String* text,
                                                                            OrvelEngine::Texture* texture)
{
    int32_t width = 0, height = 0;
    bool inEntries = false;
    std::vector<PackerEntry> entries;
    PackerEntry current;
    const int32_t length = managed::NullCheck(text)->get_Length();
    for (int32_t start = 0; start < length;)
    {
        int32_t end = start;
        while (end < length && text->get_Chars(end) != u'\n')
            ++end;
        int32_t stop = end;
        if (stop > start && text->get_Chars(stop - 1) == u'\r')
            --stop;
        Ref<String> line = text->Substring(start, stop - start);
        start = end + 1;
        if (line->get_Length() == 0)
            continue;
        const char16_t kind = line->get_Chars(0);
        if (!inEntries)
        {
            if (kind == u'w' || kind == u'h')
            {
                int32_t value = 0;
                PackerNumbers(line.Get(), &value, 1);
                (kind == u'w' ? width : height) = value;
            }
            else if (kind == u'~')
            {
                inEntries = true;
            }
            continue;
        }
        switch (kind)
        {
        case u'n':
            current.name = line->get_Length() > 2 ? line->Substring(2) : Ref<String>(""_s);
            break;
        case u's':
            current.region = PackerRect(line.Get());
            break;
        case u'o':
            current.trim = PackerRect(line.Get());
            current.hasTrim = true;
            break;
        case u'r':
        {
            int32_t value = 0;
            PackerNumbers(line.Get(), &value, 1);
            current.rotated = value == 1;
            break;
        }
        case u'~':
            entries.push_back(current);
            current = PackerEntry();
            break;
        default:
            break;
        }
    }
    // Texture coordinates divide by the size: a text without one describes no usable texture.
    if (width <= 0 || height <= 0)
    {
        OrvelEngine::Debug::LogError("Sprite packer data gives no positive texture size ('w' and 'h' lines); no collection is made"_s);
        return nullptr;
    }
    const int32_t count = static_cast<int32_t>(entries.size());
    Ref<Array<String>> names = Array<String>::New(count);
    Ref<Array<Rect>> regions = Array<Rect>::New(count);
    Ref<Array<Rect>> trims = Array<Rect>::New(count);
    Ref<Array<Vector2>> anchors = Array<Vector2>::New(count);
    Ref<Array<bool>> rotated = Array<bool>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const PackerEntry& e = entries[size_t(i)];
        (*names)[i] = e.name;
        (*regions)[i] = e.region;
        (*rotated)[i] = e.rotated;
        Rect trim = e.rotated ? Rect(0, 0, e.region.height, e.region.width) : Rect(0, 0, e.region.width, e.region.height);
        if (e.hasTrim)
            trim = e.trim;
        (*trims)[i] = trim;
        (*anchors)[i] = Vector2(float(managed::ConvToInt32(trim.width / 2)), float(managed::ConvToInt32(trim.height / 2)));
    }
    return CreateFromTexture(nullptr, texture, size, names.Get(), regions.Get(), trims.Get(), anchors.Get(), width, height,
                             rotated.Get());
}

Ref<skrimSpriteInfo> skrimCollectionBuilder::BuildSpriteInfo(String* name, bool rotated, int32_t textureWidth,
                                                             int32_t textureHeight, float p, Rect region, Rect trim,
                                                             Vector2 anchor)
{
    Ref<skrimSpriteInfo> r = managed::New<skrimSpriteInfo>();
    r->name = Ref<String>(name);
    r->flipMode = rotated ? skrimSpriteFlip::RotatedB : skrimSpriteFlip::None;
    r->colliderKind = skrimColliderKind::Unset;
    const float W = float(textureWidth), H = float(textureHeight);
    const float x = region.x, y = region.y, w = region.width, h = region.height;
    const float uMin = (x + kBuilderInset) / W, uMax = (x + w - kBuilderInset) / W;
    const float vMin = 1.0f - (y + h + kBuilderInset) / H, vMax = 1.0f - (y - kBuilderInset) / H;
    Vector2 c(trim.x - anchor.x, anchor.y - trim.y);
    if (rotated)
        c.y -= w;
    const Vector2 g(c.x * p, c.y * p);
    r->positions = Array<Vector3>::New(4);
    r->uvs = Array<Vector2>::New(4);
    auto& pos = *r->positions;
    auto& uv = *r->uvs;
    if (!rotated)
    {
        pos[0] = Vector3(g.x, g.y - h * p, 0);
        pos[1] = Vector3(g.x + w * p, g.y - h * p, 0);
        pos[2] = Vector3(g.x, g.y, 0);
        pos[3] = Vector3(g.x + w * p, g.y, 0);
        uv[0] = Vector2(uMin, vMin);
        uv[1] = Vector2(uMax, vMin);
        uv[2] = Vector2(uMin, vMax);
        uv[3] = Vector2(uMax, vMax);
    }
    else
    {
        pos[0] = Vector3(g.x, g.y, 0);
        pos[1] = Vector3(g.x + h * p, g.y, 0);
        pos[2] = Vector3(g.x, g.y + w * p, 0);
        pos[3] = Vector3(g.x + h * p, g.y + w * p, 0);
        uv[0] = Vector2(uMin, vMax);
        uv[1] = Vector2(uMin, vMin);
        uv[2] = Vector2(uMax, vMax);
        uv[3] = Vector2(uMax, vMin);
    }
    r->normals = Array<Vector3>::New(0);
    r->tangents = Array<OrvelEngine::Vector4>::New(0);
    r->indices = Array<int32_t>::New(6);
    for (int32_t k = 0; k < 6; ++k)
        (*r->indices)[k] = kBuilderQuadIndices[k];
    const Vector3 a(-anchor.x * p, (anchor.y - trim.height) * p, 0);
    const Vector3 b((trim.width - anchor.x) * p, anchor.y * p, 0);
    r->boundsData = BuilderPair((a + b) * 0.5f, b - a);
    r->untrimmedBoundsData = BuilderPair((a + b) * 0.5f, b - a);
    r->texelSize = Vector2(p, p);
    return r;
}
} // namespace Skrimkit
