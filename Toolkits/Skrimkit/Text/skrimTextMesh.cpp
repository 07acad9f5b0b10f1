#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

#include <string>

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Camera/skrimCamera.h"
#include "Toolkits/Skrimkit/Settings/skrimUpdateManager.h"
#include "Toolkits/Skrimkit/Text/skrimTextGeometry.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Bounds;
using OrvelEngine::Color;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::String;

ORVEL_DEFINE_CLASS(skrimTextMesh, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimTextMesh")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Text/skrimTextMesh"_s);
    });
}

void skrimTextMesh::Ctor()
{
    formattedText = ""_s;
    legacyText = ""_s;
    legacyColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    legacyBottomColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    legacyAnchor = 6;
    legacyScale = Vector3(1.0f, 1.0f, 1.0f);
    legacyCapacity = 16;
    settings = managed::New<skrimTextMeshSettings>();
    pendingUpdate = CapacityDirty;
}

Ref<String> skrimTextMesh::get_text()
{
    UpgradeSettings();
    return settings->content;
}

void skrimTextMesh::set_text(String* value)
{
    UpgradeSettings();
    settings->content = Ref<String>(value);
    MarkForUpdate(GeometryDirty);
}

Color skrimTextMesh::get_color()
{
    UpgradeSettings();
    return settings->topColor;
}

void skrimTextMesh::set_color(Color value)
{
    UpgradeSettings();
    settings->topColor = value;
    MarkForUpdate(ColorDirty);
}

Color skrimTextMesh::get_bottomColor()
{
    UpgradeSettings();
    return settings->bottomColor;
}

void skrimTextMesh::set_bottomColor(Color value)
{
    UpgradeSettings();
    settings->bottomColor = value;
    MarkForUpdate(ColorDirty);
}

bool skrimTextMesh::get_gradientEnabled()
{
    UpgradeSettings();
    return settings->gradientEnabled;
}

void skrimTextMesh::set_gradientEnabled(bool value)
{
    UpgradeSettings();
    settings->gradientEnabled = value;
    MarkForUpdate(ColorDirty);
}

int32_t skrimTextMesh::get_anchor()
{
    UpgradeSettings();
    return settings->anchorPoint;
}

void skrimTextMesh::set_anchor(int32_t value)
{
    UpgradeSettings();
    settings->anchorPoint = value;
    MarkForUpdate(GeometryDirty);
}

Vector3 skrimTextMesh::get_scale()
{
    UpgradeSettings();
    return settings->textScale;
}

void skrimTextMesh::set_scale(Vector3 value)
{
    UpgradeSettings();
    settings->textScale = value;
    MarkForUpdate(GeometryDirty);
}

bool skrimTextMesh::get_kerning()
{
    UpgradeSettings();
    return settings->applyKerning;
}

void skrimTextMesh::set_kerning(bool value)
{
    UpgradeSettings();
    settings->applyKerning = value;
    MarkForUpdate(GeometryDirty);
}

int32_t skrimTextMesh::get_capacity()
{
    UpgradeSettings();
    return settings->capacity;
}

void skrimTextMesh::set_capacity(int32_t value)
{
    UpgradeSettings();
    settings->capacity = skrimTextMeshSettings::ClampCapacity(value);
    MarkForUpdate(CapacityDirty);
}

int32_t skrimTextMesh::get_gradientIndex()
{
    UpgradeSettings();
    return settings->gradientIndex;
}

void skrimTextMesh::set_gradientIndex(int32_t value)
{
    UpgradeSettings();
    const int32_t count = managed::NullCheck(settings->fontData.Get())->gradientCount;
    if (count == 0)
        settings->gradientIndex = value;
    else if (count == -1)
        settings->gradientIndex = 0;
    else
        settings->gradientIndex = managed::Rem(value, count);
    MarkForUpdate(GeometryDirty);
}

bool skrimTextMesh::get_inlineStyles()
{
    UpgradeSettings();
    return settings->inlineStyles;
}

void skrimTextMesh::set_inlineStyles(bool value)
{
    UpgradeSettings();
    settings->inlineStyles = value;
    MarkForUpdate(GeometryDirty);
}

bool skrimTextMesh::get_wrapEnabled()
{
    UpgradeSettings();
    return settings->wrapEnabled;
}

void skrimTextMesh::set_wrapEnabled(bool value)
{
    UpgradeSettings();
    if (settings->wrapEnabled == value)
        return;
    settings->wrapEnabled = value;
    MarkForUpdate(GeometryDirty);
}

int32_t skrimTextMesh::get_wrapWidth()
{
    UpgradeSettings();
    return settings->wrapWidth;
}

void skrimTextMesh::set_wrapWidth(int32_t value)
{
    UpgradeSettings();
    if (settings->wrapWidth == value)
        return;
    settings->wrapWidth = value;
    MarkForUpdate(GeometryDirty);
}

float skrimTextMesh::get_letterSpacing()
{
    UpgradeSettings();
    return settings->letterSpacing;
}

void skrimTextMesh::set_letterSpacing(float value)
{
    UpgradeSettings();
    if (settings->letterSpacing == value)
        return;
    settings->letterSpacing = value;
    MarkForUpdate(GeometryDirty);
}

float skrimTextMesh::get_lineGap()
{
    UpgradeSettings();
    return settings->lineGap;
}

void skrimTextMesh::set_lineGap(float value)
{
    UpgradeSettings();
    if (settings->lineGap == value)
        return;
    settings->lineGap = value;
    MarkForUpdate(GeometryDirty);
}

Ref<skrimFontData> skrimTextMesh::get_font()
{
    UpgradeSettings();
    return settings->fontData;
}

void skrimTextMesh::set_font(skrimFontData* value)
{
    UpgradeSettings();
    settings->fontData = Ref<skrimFontData>(value);
    fontInUse = managed::NullCheck(value)->ResolvePlatformFont();
    UpdateMaterial();
    MarkForUpdate(GeometryDirty);
}

int32_t skrimTextMesh::get_drawOrder()
{
    UpgradeSettings();
    Ref<OrvelEngine::Renderer> renderer = CachedRenderer();
    return managed::NullCheck(renderer.Get())->get_sortingOrder();
}

void skrimTextMesh::set_drawOrder(int32_t value)
{
    UpgradeSettings();
    Ref<OrvelEngine::Renderer> renderer = CachedRenderer();
    if (managed::NullCheck(renderer.Get())->get_sortingOrder() == value)
        return;
    settings->drawOrder = value;
    renderer->set_sortingOrder(value);
}

Ref<String> skrimTextMesh::get_formattedText()
{
    return formattedText;
}

void skrimTextMesh::MarkForUpdate(int32_t bits)
{
    const bool wasIdle = pendingUpdate == 0;
    pendingUpdate |= bits;
    if (wasIdle)
        skrimUpdateManager::QueueCommit(this);
}

void skrimTextMesh::UpgradeSettings()
{
    if (settings->formatVersion == 1)
        return;
    settings->fontData = legacyFont;
    settings->content = legacyText;
    settings->topColor = legacyColor;
    settings->bottomColor = legacyBottomColor;
    settings->gradientEnabled = legacyGradientEnabled;
    settings->gradientIndex = legacyGradientIndex;
    settings->anchorPoint = legacyAnchor;
    settings->textScale = legacyScale;
    settings->applyKerning = legacyKerning;
    settings->capacity = skrimTextMeshSettings::ClampCapacity(legacyCapacity);
    settings->inlineStyles = legacyInlineStyles;
    settings->wrapEnabled = legacyWrapEnabled;
    settings->wrapWidth = legacyWrapWidth;
    settings->letterSpacing = legacyLetterSpacing;
    settings->lineGap = legacyLineGap;
    settings->formatVersion = 1;
}

void skrimTextMesh::ResolveFont()
{
    if (settings->fontData == nullptr)
        return;
    fontInUse = settings->fontData->ResolvePlatformFont();
    fontInUse->BuildGlyphMap();
}

void skrimTextMesh::RefreshFormattedText()
{
    formattedText = ApplyFormatting(settings->content.Get());
}

Ref<String> skrimTextMesh::ApplyFormatting(String* text)
{
    ResolveFont();
    Ref<String> source(text != nullptr ? text : ""_s);
    Ref<skrimFontData> font = fontInUse;
    const Vector2 texel = font != nullptr ? font->texelScale : Vector2(0.0f, 0.0f);
    if (!settings->wrapEnabled || settings->wrapWidth == 0 || texel.x * texel.x + texel.y * texel.y < 1e-10f)
        return source;
    const float limit = texel.x * static_cast<float>(settings->wrapWidth);
    const float sx = settings->textScale.x;
    const int32_t length = source->get_Length();
    const char16_t* chars = source->Chars();
    std::u16string out;
    float pen = 0.0f;
    size_t breakLength = 0;
    float spacePen = 0.0f;
    int32_t breakIndex = 0;
    bool skipCaret = false;
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = chars[i];
        int32_t mapped = 0;
        Ref<skrimFontGlyph> glyph = font->LookupGlyph(c, mapped);
        if (c == u'^')
            mapped = u'^';
        if (settings->inlineStyles && mapped == u'^' && i + 1 < length)
        {
            if (skipCaret)
            {
                skipCaret = false;
                continue;
            }
            if (chars[i + 1] == u'^')
            {
                out.push_back(u'^');
                skipCaret = true;
            }
            else
            {
                // The code is copied through and takes no width.
                const int32_t codeLength = skrimTextGeometry::StyleCodeLength(chars[i + 1]);
                const int32_t end = i + 1 + codeLength < length ? i + 1 + codeLength : length;
                out.append(chars + i, static_cast<size_t>(end - i));
                i = end - 1;
                continue;
            }
        }
        else if (skipCaret && mapped == u'^')
        {
            skipCaret = false;
            continue;
        }
        const float advance = (managed::NullCheck(glyph.Get())->penAdvance + settings->letterSpacing) * sx;
        if (mapped == u' ')
        {
            breakLength = out.size();
            breakIndex = i;
            pen += advance;
            spacePen = pen;
            out.push_back(u' ');
            continue;
        }
        if (mapped == u'\n')
        {
            breakLength = out.size();
            breakIndex = i;
            pen = 0.0f;
            spacePen = 0.0f;
            out.push_back(u'\n');
            continue;
        }
        if (pen + glyph->quadEnd.x * sx <= limit)
        {
            pen += advance;
            out.push_back(static_cast<char16_t>(mapped));
            continue;
        }
        if (spacePen > 0.0f)
        {
            // Back to the last space of this line: it stays, the rest starts the next line.
            out.resize(breakLength + 1);
            out.push_back(u'\n');
            pen = 0.0f;
            spacePen = 0.0f;
            i = breakIndex;
            continue;
        }
        out.push_back(u'\n');
        pen = advance;
        out.push_back(static_cast<char16_t>(mapped));
    }
    return String::NewUtf16(out.data(), static_cast<int32_t>(out.size()));
}

void skrimTextMesh::UpdateMaterial()
{
    Ref<OrvelEngine::Renderer> renderer = CachedRenderer();
    if (renderer == nullptr || fontInUse == nullptr)
        return;
    Ref<OrvelEngine::Material> shared = renderer->get_sharedMaterial();
    if (shared.Get() != fontInUse->materialInUse.Get())
        renderer->set_material(fontInUse->materialInUse.Get());
}

void skrimTextMesh::TintColors()
{
    const Color32 top(settings->topColor);
    const Color32 bottom(settings->gradientEnabled ? settings->bottomColor : settings->topColor);
    const bool premultiplied = fontInUse->alphaPremultiplied;
    const int32_t count = rawColors->get_Length();
    for (int32_t v = 0; v < count; ++v)
    {
        const Color32 t = (v % 4) < 2 ? top : bottom;
        const Color32 r = (*rawColors)[v];
        const int32_t a = r.a * t.a / 255;
        int32_t red = r.r * t.r / 255;
        int32_t green = r.g * t.g / 255;
        int32_t blue = r.b * t.b / 255;
        if (premultiplied)
        {
            red = a * red / 255;
            green = a * green / 255;
            blue = a * blue / 255;
        }
        (*colors)[v] = Color32(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue),
                               static_cast<uint8_t>(a));
    }
}

void skrimTextMesh::StoreBounds()
{
    mesh->RecalculateBounds();
    Bounds bounds = mesh->get_bounds();
    Vector3 center = bounds.get_center();
    center.z = -static_cast<float>(settings->drawOrder) * 0.01f;
    bounds.set_center(center);
    mesh->set_bounds(bounds);
}

void skrimTextMesh::BuildAll()
{
    if (!OrvelEngine::Object::op_Implicit(fontInUse.Get()))
        return;
    if ((pendingUpdate & CapacityDirty) == 0 && mesh != nullptr)
        return;
    fontInUse->BuildGlyphMap();
    RefreshFormattedText();
    Ref<skrimTextGeometryInput> in = skrimTextGeometry::PrepareInput(settings.Get(), fontInUse.Get(), formattedText.Get());
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
    skrimTextGeometry::GetBufferSizes(in.Get(), vertexCount, indexCount);
    vertices = Array<Vector3>::New(vertexCount);
    uvs = Array<Vector2>::New(vertexCount);
    colors = Array<Color32>::New(vertexCount);
    rawColors = Array<Color32>::New(vertexCount);
    uv2s = fontInUse->hasGradients ? Array<Vector2>::New(vertexCount) : nullptr;
    Ref<Array<int32_t>> indices = Array<int32_t>::New(indexCount);
    skrimTextGeometry::FillGeometry(vertices.Get(), uvs.Get(), uv2s.Get(), rawColors.Get(), 0, in.Get());
    if (fontInUse->packedChannels)
        colors = rawColors;
    else
        TintColors();
    skrimTextGeometry::FillIndices(indices.Get(), 0, 0, in.Get());
    if (mesh == nullptr)
    {
        if (meshFilter == nullptr)
            meshFilter = GetComponent<OrvelEngine::MeshFilter>();
        mesh = managed::New<OrvelEngine::Mesh>();
        mesh->set_hideFlags(4);
        managed::NullCheck(meshFilter.Get())->set_mesh(mesh.Get());
    }
    else
    {
        mesh->Clear();
    }
    mesh->set_vertices(vertices.Get());
    mesh->set_uv(uvs.Get());
    if (settings->fontData != nullptr && settings->fontData->hasGradients && uv2s != nullptr)
        mesh->set_uv2(uv2s.Get());
    mesh->set_triangles(indices.Get());
    mesh->set_colors32(colors.Get());
    StoreBounds();
    pendingUpdate = 0;
}

void skrimTextMesh::ApplyPendingChanges()
{
    Ref<skrimTextMesh> keep(this);
    UpgradeSettings();
    ResolveFont();
    if (fontInUse == nullptr)
    {
        // Nothing to lay out yet: stay queued so the text shows once a font arrives.
        if (pendingUpdate != 0)
            skrimUpdateManager::QueueCommit(this);
        return;
    }
    fontInUse->BuildGlyphMap();
    if ((pendingUpdate & CapacityDirty) != 0 || mesh == nullptr)
    {
        pendingUpdate |= CapacityDirty;
        BuildAll();
        pendingUpdate = 0;
        return;
    }
    if ((pendingUpdate & GeometryDirty) != 0)
    {
        RefreshFormattedText();
        Ref<skrimTextGeometryInput> in =
            skrimTextGeometry::PrepareInput(settings.Get(), fontInUse.Get(), formattedText.Get());
        const int32_t placed =
            skrimTextGeometry::FillGeometry(vertices.Get(), uvs.Get(), uv2s.Get(), rawColors.Get(), 0, in.Get());
        for (int32_t v = 4 * placed; v < 4 * settings->capacity; ++v)
            (*vertices)[v] = Vector3(0.0f, 0.0f, 0.0f);
        mesh->set_vertices(vertices.Get());
        mesh->set_uv(uvs.Get());
        if (fontInUse->hasGradients && uv2s != nullptr)
            mesh->set_uv2(uv2s.Get());
        if (fontInUse->packedChannels)
        {
            colors = rawColors;
            mesh->set_colors32(colors.Get());
        }
        if (settings->inlineStyles)
            pendingUpdate |= ColorDirty;
        StoreBounds();
    }
    if ((settings->fontData != nullptr && settings->fontData->packedChannels) || (pendingUpdate & ColorDirty) == 0)
    {
        pendingUpdate = 0;
        return;
    }
    TintColors();
    mesh->set_colors32(colors.Get());
    pendingUpdate = 0;
}

void skrimTextMesh::BuildMesh(bool forceRebuild)
{
    if (forceRebuild)
        MarkForUpdate(CapacityDirty);
    BuildAll();
}

void skrimTextMesh::RebuildNow()
{
    if (settings->fontData != nullptr)
    {
        fontInUse = settings->fontData->ResolvePlatformFont();
        UpdateMaterial();
    }
    BuildMesh(true);
}

int32_t skrimTextMesh::CountVisibleCharacters()
{
    UpgradeSettings();
    ResolveFont();
    if ((pendingUpdate & (GeometryDirty | CapacityDirty)) != 0)
        RefreshFormattedText();
    Ref<String> text = formattedText;
    Ref<skrimFontData> font = managed::NullCheck(fontInUse.Get());
    const int32_t length = text->get_Length();
    int32_t count = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = text->Chars()[i];
        int32_t mapped = 0;
        font->LookupGlyph(c, mapped);
        if (c == u'^')
            mapped = u'^';
        if (mapped == u'\n')
            continue;
        if (settings->inlineStyles && mapped == u'^' && i + 1 < length)
        {
            if (text->Chars()[i + 1] == u'^')
                ++i;
            else
            {
                i += skrimTextGeometry::StyleCodeLength(text->Chars()[i + 1]);
                continue;
            }
        }
        ++count;
    }
    return count;
}

int32_t skrimTextMesh::CountDrawnCharacters()
{
    const int32_t visible = CountVisibleCharacters();
    return visible < settings->capacity ? visible : settings->capacity;
}

Vector2 skrimTextMesh::MeasureString(String* text)
{
    UpgradeSettings();
    ResolveFont();
    Ref<skrimTextGeometryInput> in = skrimTextGeometry::PrepareInput(settings.Get(), managed::NullCheck(fontInUse.Get()), text);
    return skrimTextGeometry::MeasureLines(text, in.Get());
}

Bounds skrimTextMesh::GetEstimatedMeshBoundsForString(String* text)
{
    UpgradeSettings();
    ResolveFont();
    Ref<String> wrapped = ApplyFormatting(text);
    Ref<skrimTextGeometryInput> in =
        skrimTextGeometry::PrepareInput(settings.Get(), managed::NullCheck(fontInUse.Get()), wrapped.Get());
    const Vector2 size = skrimTextGeometry::MeasureLines(wrapped.Get(), in.Get());
    const float x0 = skrimTextGeometry::AlignXOffset(in.Get(), size.x);
    const float y0 = skrimTextGeometry::AnchorYOffset(in.Get(), size.y);
    const float lineHeight = (fontInUse->lineAdvance + settings->lineGap) * settings->textScale.y;
    return Bounds(Vector3(x0 + size.x / 2.0f, y0 + size.y / 2.0f + lineHeight, 0.0f), Vector3(size.x, -size.y, 0.0f));
}

void skrimTextMesh::SnapScaleToPixels()
{
    UpgradeSettings();
    ResolveFont();
    Ref<skrimFontData> font = managed::NullCheck(fontInUse.Get());
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    Ref<OrvelEngine::Transform> own = get_transform();
    Ref<skrimCamera> toolkitCamera = skrimCamera::CameraForLayer(owner->get_layer());
    float c = 1.0f;
    if (toolkitCamera != nullptr)
    {
        if (font->formatVersion <= 0)
            OrvelEngine::Debug::LogError("This font is too old to snap text to pixels: rebuild it"_s);
        Ref<OrvelEngine::Transform> cameraTransform = toolkitCamera->get_transform();
        const float d = own->get_position().z - cameraTransform->get_position().z;
        c = toolkitCamera->WorldSizeOfPixel(d) * font->inverseBuildOrthoSize * font->halfBuildHeight;
    }
    else if (Ref<OrvelEngine::Camera> main = OrvelEngine::Camera::get_main(); main != nullptr)
    {
        if (main->get_orthographic())
        {
            c = main->get_orthographicSize();
        }
        else
        {
            Ref<OrvelEngine::Transform> cameraTransform = main->get_transform();
            const float d = own->get_position().z - cameraTransform->get_position().z;
            c = OrvelEngine::Mathf::Abs(d * OrvelEngine::Mathf::Tan(main->get_fieldOfView() * 0.017453292f * 0.5f));
        }
        c *= font->inverseBuildOrthoSize;
    }
    const Vector3 current = settings->textScale;
    const auto sign = [](float value) { return value < 0.0f ? -1.0f : 1.0f; };
    set_scale(Vector3(c * sign(current.x), c * sign(current.y), c * sign(current.z)));
}

bool skrimTextMesh::UsesCollection(skrimSpriteCollectionData* collection)
{
    UpgradeSettings();
    Ref<skrimFontData> font = settings->fontData;
    return font == nullptr || font->sourceCollection == nullptr || font->sourceCollection.Get() == collection;
}

bool skrimTextMesh::InlineGradientsAvailable()
{
    UpgradeSettings();
    return settings->inlineStyles && fontInUse != nullptr && fontInUse->hasGradients;
}

void skrimTextMesh::FlushPendingCommits()
{
    skrimUpdateManager::FlushQueues();
}

int32_t skrimTextMesh::StyleCodeLength(char16_t letter)
{
    return skrimTextGeometry::StyleCodeLength(letter);
}

void skrimTextMesh::Awake()
{
    UpgradeSettings();
    // A stored capacity is clamped before it sizes the buffers.
    settings->capacity = skrimTextMeshSettings::ClampCapacity(settings->capacity);
    if (settings->fontData != nullptr)
        fontInUse = settings->fontData->ResolvePlatformFont();
    pendingUpdate = CapacityDirty;
    if (settings->fontData != nullptr)
    {
        BuildAll();
        UpdateMaterial();
    }
    pendingUpdate = 0;
}

void skrimTextMesh::OnDestroy()
{
    if (meshFilter == nullptr)
        meshFilter = GetComponent<OrvelEngine::MeshFilter>();
    if (meshFilter == nullptr)
        return;
    Ref<OrvelEngine::Mesh> shown = meshFilter->get_sharedMesh();
    if (shown == nullptr)
        return;
    // Destroyed through the engine, which holds it back while a camera is drawing it.
    OrvelEngine::Object::Destroy(shown.Get());
    meshFilter->set_sharedMesh(nullptr);
}

Ref<OrvelEngine::Renderer> skrimTextMesh::CachedRenderer()
{
    if (rendererCache == nullptr)
        rendererCache = GetComponent<OrvelEngine::Renderer>();
    return rendererCache;
}
} // namespace Skrimkit
