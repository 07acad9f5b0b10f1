// The batch's render mesh: every drawn entry's geometry moved into the batch, one sub-mesh per run of
// consecutive entries with the same material.
#include <vector>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "Toolkits/Skrimkit/Batching/skrimStaticSpriteBatcher.h"
#include "Toolkits/Skrimkit/Fonts/skrimFontData.h"
#include "Toolkits/Skrimkit/Text/skrimTextGeometry.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Color32;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;
using Builder = skrimSpriteMeshBuilder;

namespace
{
// One entry's geometry before it is moved into the batch.
struct EntryGeometry
{
    Ref<Array<Vector3>> positions;
    Ref<Array<Vector2>> uvs;
    Ref<Array<Vector2>> uv2s;
    Ref<Array<Color32>> colors;
    Ref<Array<Vector3>> normals;
    Ref<Array<Vector4>> tangents;
    Ref<Array<int32_t>> indices;
};

struct MaterialRun
{
    Ref<OrvelEngine::Material> material;
    std::vector<int32_t> indices;
};

bool BatchHas(System::Array* values)
{
    return values != nullptr && values->get_Length() > 0;
}

Ref<skrimTextGeometryInput> BatchTextInput(skrimStaticSpriteBatcher* batcher, skrimBatchEntry* e)
{
    Ref<skrimTextMeshSettings> settings = (*managed::NullCheck(batcher->textSettings.Get()))[e->textSettingsIndex];
    Ref<skrimFontData> font = managed::NullCheck(managed::NullCheck(settings.Get())->fontData.Get())->ResolvePlatformFont();
    return skrimTextGeometry::PrepareInput(settings.Get(), managed::NullCheck(font.Get()), e->text.Get());
}

void BatchCount(skrimStaticSpriteBatcher* batcher, skrimBatchEntry* e, int32_t& vertices, int32_t& indices)
{
    vertices = indices = 0;
    if (e->kind == skrimBatchEntryKind::TextMesh)
    {
        Ref<skrimTextGeometryInput> in = BatchTextInput(batcher, e);
        skrimTextGeometry::GetBufferSizes(in.Get(), vertices, indices);
        return;
    }
    Ref<skrimSpriteInfo> def = e->GetDefinition();
    if (def == nullptr)
        return;
    switch (e->kind)
    {
    case skrimBatchEntryKind::Sprite: Builder::CountSpriteGeometry(vertices, indices, def.Get()); break;
    case skrimBatchEntryKind::TiledSprite: Builder::CountTiledGeometry(vertices, indices, def.Get(), e->dimensions); break;
    case skrimBatchEntryKind::SlicedSprite:
        Builder::CountSlicedGeometry(vertices, indices, def.Get(), e->CheckFlag(int32_t(skrimBatchEntryFlags::BorderOnly)));
        break;
    case skrimBatchEntryKind::ClippedSprite: Builder::CountClippedGeometry(vertices, indices, def.Get()); break;
    default: break;
    }
}

uint8_t BatchTint(uint8_t channel, uint8_t tint)
{
    return static_cast<uint8_t>(int32_t(channel) * int32_t(tint) / 255);
}

// Text vertices take the settings' colours: the top pair of each quad the top colour, the bottom pair the bottom
// colour when the gradient is on.
void BatchTintText(Array<Color32>* colors, int32_t count, skrimTextMeshSettings* settings, skrimFontData* font)
{
    if (font->packedChannels)
        return;
    const Color32 top(settings->topColor);
    const Color32 bottom(settings->gradientEnabled ? settings->bottomColor : settings->topColor);
    for (int32_t k = 0; k < count; ++k)
    {
        const Color32 tint = k % 4 < 2 ? top : bottom;
        Color32 c = (*colors)[k];
        c = Color32(BatchTint(c.r, tint.r), BatchTint(c.g, tint.g), BatchTint(c.b, tint.b), BatchTint(c.a, tint.a));
        if (font->alphaPremultiplied)
            c = Color32(BatchTint(c.r, c.a), BatchTint(c.g, c.a), BatchTint(c.b, c.a), c.a);
        (*colors)[k] = c;
    }
}

// Writes the entry's own geometry (first vertex = base) and its box; false when it writes none.
bool BatchFill(skrimStaticSpriteBatcher* batcher, skrimBatchEntry* e, EntryGeometry& g, int32_t base, Vector3& boxCenter,
               Vector3& boxExtents)
{
    const Vector3 one(1, 1, 1);
    if (e->kind == skrimBatchEntryKind::TextMesh)
    {
        Ref<skrimTextGeometryInput> in = BatchTextInput(batcher, e);
        const int32_t drawn =
            skrimTextGeometry::FillGeometry(g.positions.Get(), g.uvs.Get(), g.uv2s.Get(), g.colors.Get(), 0, in.Get());
        skrimTextGeometry::FillIndices(g.indices.Get(), 0, base, in.Get());
        (void)drawn;
        BatchTintText(g.colors.Get(), g.colors->get_Length(), in->settings.Get(), in->font.Get());
        return true;
    }
    Ref<skrimSpriteInfo> def = e->GetDefinition();
    if (def == nullptr)
        return false;
    switch (e->kind)
    {
    case skrimBatchEntryKind::Sprite:
        Builder::FillSpriteGeometry(g.positions.Get(), g.uvs.Get(), g.normals.Get(), g.tangents.Get(), 0, def.Get(), one);
        Builder::FillSpriteIndices(g.indices.Get(), 0, base, def.Get());
        return true;
    case skrimBatchEntryKind::TiledSprite:
        Builder::FillTiledGeometry(g.positions.Get(), g.uvs.Get(), 0, boxCenter, boxExtents, def.Get(), e->anchor, one,
                                   e->dimensions, e->boxDepth.x, e->boxDepth.y);
        Builder::FillTiledIndices(g.indices.Get(), 0, base, def.Get(), e->dimensions);
        return true;
    case skrimBatchEntryKind::SlicedSprite:
        Builder::FillSlicedGeometry(g.positions.Get(), g.uvs.Get(), 0, boxCenter, boxExtents, def.Get(), e->anchor, one,
                                    e->dimensions, e->cornerLow, e->cornerHigh, e->boxDepth.x, e->boxDepth.y);
        Builder::FillSlicedIndices(g.indices.Get(), 0, base, def.Get(), e->CheckFlag(int32_t(skrimBatchEntryFlags::BorderOnly)));
        return true;
    case skrimBatchEntryKind::ClippedSprite:
        Builder::FillClippedGeometry(g.positions.Get(), g.uvs.Get(), 0, boxCenter, boxExtents, def.Get(), one, e->cornerLow,
                                     e->cornerHigh, e->boxDepth.x, e->boxDepth.y);
        Builder::FillClippedIndices(g.indices.Get(), 0, base, def.Get());
        return true;
    default:
        return false;
    }
}

template <typename T>
Ref<Array<T>> BatchArray(bool wanted, int32_t n)
{
    return wanted ? Array<T>::New(n) : nullptr;
}
} // namespace

void skrimStaticSpriteBatcher::BuildRenderMesh()
{
    Ref<skrimStaticSpriteBatcher> keep(this);
    Ref<Array<skrimBatchEntry>> list = entries;
    const int32_t count = list->get_Length();
    bool needNormals = false, needTangents = false, needUv2 = false;
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<skrimBatchEntry> e = managed::NullCheck((*list)[i].Get());
        if (Ref<skrimSpriteInfo> def = e->GetDefinition(); def != nullptr && e->kind != skrimBatchEntryKind::TextMesh)
        {
            needNormals = needNormals || BatchHas(def->normals.Get());
            needTangents = needTangents || BatchHas(def->tangents.Get());
        }
        if (e->kind == skrimBatchEntryKind::TextMesh)
        {
            Ref<skrimTextMeshSettings> settings = (*managed::NullCheck(textSettings.Get()))[e->textSettingsIndex];
            if (settings != nullptr && settings->fontData != nullptr)
            {
                Ref<skrimFontData> font = settings->fontData->ResolvePlatformFont();
                needUv2 = needUv2 || (font != nullptr && font->hasGradients);
            }
        }
    }
    const int32_t drawn = DrawnCount();
    int64_t total = 0;
    for (int32_t i = 0; i < drawn; ++i)
    {
        int32_t v = 0, n = 0;
        BatchCount(this, (*list)[i].Get(), v, n);
        total += v;
    }
    // Stored data can ask for any number of vertices; past 16-bit indices the mesh would draw garbage.
    if (total > MaxBatchVertices)
    {
        Ref<OrvelEngine::GameObject> owner = get_gameObject();
        Ref<System::String> name = owner->get_name();
        Ref<System::String> text = System::String::Concat("Static sprite batch '"_s, name.Get(),
                                                          "' needs more than 65535 vertices; nothing is built"_s);
        OrvelEngine::Debug::LogError(text.Get());
        return;
    }
    const int32_t V = static_cast<int32_t>(total);
    Ref<Array<Vector3>> positions = Array<Vector3>::New(V);
    Ref<Array<Vector2>> uvs = Array<Vector2>::New(V);
    Ref<Array<Color32>> colors = Array<Color32>::New(V);
    Ref<Array<Vector3>> normals = BatchArray<Vector3>(needNormals, V);
    Ref<Array<Vector4>> tangents = BatchArray<Vector4>(needTangents, V);
    Ref<Array<Vector2>> uv2s = BatchArray<Vector2>(needUv2, V);
    const bool flatten = CheckFlag(int32_t(skrimBatcherFlags::FlattenDepth));
    std::vector<MaterialRun> runs;
    MaterialRun current;
    bool haveRun = false;
    int32_t base = 0;
    for (int32_t i = 0; i < drawn; ++i)
    {
        Ref<skrimBatchEntry> e = (*list)[i];
        Ref<OrvelEngine::Material> m = MaterialFor(e.Get());
        if (!haveRun || m.Get() != current.material.Get())
        {
            // A run without material is dropped when another follows it.
            if (haveRun && current.material != nullptr)
                runs.push_back(current);
            current = MaterialRun{m, {}};
            haveRun = true;
        }
        int32_t vertexCount = 0, indexCount = 0;
        BatchCount(this, e.Get(), vertexCount, indexCount);
        EntryGeometry g;
        g.positions = Array<Vector3>::New(vertexCount);
        g.uvs = Array<Vector2>::New(vertexCount);
        g.colors = Array<Color32>::New(vertexCount);
        g.normals = Array<Vector3>::New(needNormals && e->kind == skrimBatchEntryKind::Sprite ? vertexCount : 0);
        g.tangents = Array<Vector4>::New(needTangents && e->kind == skrimBatchEntryKind::Sprite ? vertexCount : 0);
        g.uv2s = Array<Vector2>::New(vertexCount);
        g.indices = Array<int32_t>::New(indexCount);
        Vector3 boxCenter(0, 0, 0), boxExtents(0, 0, 0);
        const bool wrote = BatchFill(this, e.Get(), g, base, boxCenter, boxExtents);
        e->cachedBoxCenter = boxCenter;
        e->cachedBoxExtents = boxExtents;
        if (wrote && e->kind != skrimBatchEntryKind::TextMesh && vertexCount > 0)
        {
            Ref<skrimSpriteCollectionData> source = e->collection;
            Builder::FillSpriteColors(g.colors.Get(), 0, vertexCount, e->color,
                                      source != nullptr && source->premultipliedAlpha);
        }
        const Matrix4x4 M = BatchMatrix(e.Get());
        for (int32_t k = 0; k < vertexCount; ++k)
        {
            Vector3 p = M.MultiplyPoint3x4(Vector3::Scale((*g.positions)[k], e->meshScale));
            if (flatten)
                p.z = 0.0f;
            (*positions)[base + k] = p;
            (*uvs)[base + k] = (*g.uvs)[k];
            (*colors)[base + k] = (*g.colors)[k];
            if (needUv2)
                (*uv2s)[base + k] = (*g.uv2s)[k];
            if (needNormals && g.normals->get_Length() > 0)
                (*normals)[base + k] = e->localRotation * (*g.normals)[k];
            if (needTangents && g.tangents->get_Length() > 0)
            {
                const Vector4 t = (*g.tangents)[k];
                const Vector3 turned = e->localRotation * Vector3(t.x, t.y, t.z);
                (*tangents)[base + k] = Vector4(turned.x, turned.y, turned.z, t.w);
            }
        }
        for (int32_t k = 0; k < g.indices->get_Length(); ++k)
            current.indices.push_back((*g.indices)[k]);
        base += vertexCount;
    }
    if (haveRun)
        runs.push_back(current);
    // Only now does the mesh take the geometry: a failed build above leaves it empty, never half written.
    batchMesh->set_vertices(positions.Get());
    batchMesh->set_uv(uvs.Get());
    if (needUv2)
        batchMesh->set_uv2(uv2s.Get());
    batchMesh->set_colors32(colors.Get());
    if (needNormals)
        batchMesh->set_normals(normals.Get());
    if (needTangents)
        batchMesh->set_tangents(tangents.Get());
    const int32_t runCount = static_cast<int32_t>(runs.size());
    batchMesh->set_subMeshCount(runCount);
    Ref<Array<OrvelEngine::Material>> materials = Array<OrvelEngine::Material>::New(runCount);
    for (int32_t j = 0; j < runCount; ++j)
    {
        const std::vector<int32_t>& source = runs[size_t(j)].indices;
        Ref<Array<int32_t>> indices = Array<int32_t>::New(static_cast<int32_t>(source.size()));
        for (size_t k = 0; k < source.size(); ++k)
            (*indices)[static_cast<int32_t>(k)] = source[k];
        batchMesh->SetTriangles(indices.Get(), j);
        (*materials)[j] = runs[size_t(j)].material;
    }
    batchMesh->RecalculateBounds();
    Ref<OrvelEngine::Component> component = get_renderer();
    Ref<OrvelEngine::Renderer> renderer = managed::As<OrvelEngine::Renderer>(component);
    managed::NullCheck(renderer.Get())->set_sharedMaterials(materials.Get());
}
} // namespace Skrimkit
