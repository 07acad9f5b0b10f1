#include "Toolkits/UI/PexaAtlas.h"

#include <vector>

#include "Platform/Bcl/Text/CultureCompare.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Shader.h"
#include "Toolkits/UI/PexaChainEnd.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/Text/UIFont.h"
#include "Toolkits/UI/UILabel.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;
using namespace managed::literals;

ORVEL_DEFINE_CLASS(PexaAtlas::LegacySprite, System::Object, "Assembly-CSharp.dll", "", "PexaAtlas/LegacySprite")
{
    c.Serializable();
}

void PexaAtlas::LegacySprite::Ctor()
{
    name = String::New(PexaAtlas::kLegacyDefaultName);
    outer = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    inner = Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

ORVEL_DEFINE_CLASS(PexaAtlas, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaAtlas") {}

void PexaAtlas::Ctor()
{
    spriteList = managed::New<List<PexaAtlasSprite>>();
    pixelSize = 1.0f;
    legacySprites = managed::New<List<LegacySprite>>();
    premultipliedCache = -1;
}

PexaAtlas* PexaAtlas::EndAtlas()
{
    return pexachain::ReportedChainEnd(this, [](PexaAtlas* a) -> PexaAtlas* {
        PexaAtlas* next = a->replacementAtlas.Get();
        return Object::op_Implicit(next) ? next : nullptr;
    }, loopReported, "PexaAtlas: the replacement chain of "_s, " comes back to an atlas already passed; it ends at "_s);
}

Ref<Material> PexaAtlas::get_atlasMaterial()
{
    return EndAtlas()->material;
}

void PexaAtlas::set_atlasMaterial(Material* value)
{
    Ref<PexaAtlas> end(EndAtlas());
    if (!Object::op_Implicit(end->material.Get()))
    {
        end->material = value;
        end->premultipliedCache = 0;
        return;
    }
    end->NotifyChanged();
    end->premultipliedCache = -1;
    end->material = value;
    end->NotifyChanged();
}

bool PexaAtlas::get_premultipliedAlpha()
{
    PexaAtlas* end = EndAtlas();
    if (end->premultipliedCache == -1)
    {
        Ref<Material> mat = end->material;
        Ref<Shader> shader = Object::op_Implicit(mat.Get()) ? mat->get_shader() : nullptr;
        end->premultipliedCache =
            Object::op_Implicit(shader.Get()) && shader->get_name()->Contains(String::New(kPremultipliedMarker).Get()) ? 1 : 0;
    }
    return end->premultipliedCache == 1;
}

Ref<PexaAtlas::List<PexaAtlasSprite>> PexaAtlas::get_sprites()
{
    PexaAtlas* end = EndAtlas();
    if (end->spriteList->get_Count() == 0)
        end->Upgrade();
    return end->spriteList;
}

void PexaAtlas::set_sprites(List<PexaAtlasSprite>* value)
{
    EndAtlas()->spriteList = value;
}

Ref<Texture> PexaAtlas::get_texture()
{
    Ref<Material> mat = EndAtlas()->material;
    return Object::op_Implicit(mat.Get()) ? mat->get_mainTexture() : nullptr;
}

float PexaAtlas::get_pixelScale()
{
    return EndAtlas()->pixelSize;
}

void PexaAtlas::set_pixelScale(float value)
{
    PexaAtlas* end = EndAtlas();
    const float clamped = Mathf::Clamp(value, 0.25f, 4.0f);
    if (end->pixelSize != clamped)
    {
        end->pixelSize = clamped;
        end->NotifyChanged();
    }
}

void PexaAtlas::set_replacement(PexaAtlas* value)
{
    Ref<PexaAtlas> keep(this);
    Ref<PexaAtlas> next(value == this ? nullptr : value);
    if (replacementAtlas.Get() == next.Get())
        return;
    if (next != nullptr && next->replacementAtlas.Get() == this)
        next->set_replacement(nullptr);
    if (replacementAtlas != nullptr)
        NotifyChanged();
    replacementAtlas = next;
    NotifyChanged();
}

Ref<PexaAtlasSprite> PexaAtlas::GetSprite(String* name)
{
    PexaAtlas* end = EndAtlas();
    if (String::IsNullOrEmpty(name))
        return nullptr;
    if (end->spriteList->get_Count() == 0)
        end->Upgrade();
    List<PexaAtlasSprite>* list = end->spriteList.Get();
    for (int32_t i = 0, n = list->get_Count(); i < n; ++i)
    {
        Ref<PexaAtlasSprite> s = list->get_Item(i);
        if (s == nullptr || String::IsNullOrEmpty(s->name.Get()))
            continue;
        if (String::Equals(s->name.Get(), name))
            return s;
    }
    return nullptr;
}

void PexaAtlas::SortAlphabetically()
{
    spriteList->Sort([](const Ref<PexaAtlasSprite>& a, const Ref<PexaAtlasSprite>& b) {
        return String::CompareOrdinal(a->name.Get(), b->name.Get());
    });
}

Ref<PexaList<String>> PexaAtlas::SpriteNames()
{
    Ref<List<PexaAtlasSprite>> list = get_sprites();
    Ref<PexaList<String>> names = managed::New<PexaList<String>>();
    for (int32_t i = 0, n = list->get_Count(); i < n; ++i)
    {
        Ref<PexaAtlasSprite> s = list->get_Item(i);
        if (s != nullptr && !String::IsNullOrEmpty(s->name.Get()))
            names->Add(s->name);
    }
    return names;
}

Ref<PexaList<String>> PexaAtlas::SpriteNames(String* match)
{
    if (String::IsNullOrEmpty(match))
        return SpriteNames();
    Ref<List<PexaAtlasSprite>> list = get_sprites();
    Ref<PexaList<String>> names = managed::New<PexaList<String>>();
    for (int32_t i = 0, n = list->get_Count(); i < n; ++i)
    {
        Ref<PexaAtlasSprite> s = list->get_Item(i);
        if (s != nullptr && !String::IsNullOrEmpty(s->name.Get()) && s->name->get_Length() == match->get_Length() &&
            bcl::IndexOfOrdinalIgnoreCase(s->name.Get(), match) == 0)
        {
            names->Add(s->name);
            return names;
        }
    }
    Ref<PexaList<String>> keywords = managed::New<PexaList<String>>();
    const std::u16string_view text = match->View();
    for (size_t from = 0; from < text.size();)
    {
        size_t to = text.find(u' ', from);
        if (to == std::u16string_view::npos)
            to = text.size();
        if (to > from)
            keywords->Add(match->Substring(static_cast<int32_t>(from), static_cast<int32_t>(to - from))->ToLowerInvariant());
        from = to + 1;
    }
    for (int32_t i = 0, n = list->get_Count(); i < n; ++i)
    {
        Ref<PexaAtlasSprite> s = list->get_Item(i);
        if (s == nullptr || String::IsNullOrEmpty(s->name.Get()))
            continue;
        Ref<String> lower = s->name->ToLowerInvariant();
        bool all = true;
        for (int32_t k = 0; k < keywords->size && all; ++k)
            all = lower->Contains((*keywords->buffer)[k].Get());
        if (all)
            names->Add(s->name);
    }
    return names;
}

bool PexaAtlas::References(PexaAtlas* atlas)
{
    // Walked without recursion so that a stored loop cannot run forever.
    if (atlas == nullptr)
        return false;
    PexaAtlas* end = EndAtlas();
    for (PexaAtlas* a = this;; a = a->replacementAtlas.Get())
    {
        if (a == atlas)
            return true;
        if (a == end)
            return false;
    }
}

bool PexaAtlas::CheckIfRelated(PexaAtlas* a, PexaAtlas* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    return a == b || a->References(b) || b->References(a);
}

void PexaAtlas::NotifyChanged()
{
    Ref<PexaAtlas> keep(this);
    // The end of the chain first, as each atlas notifies its replacement before itself; the path from this atlas to
    // the chain's end holds no atlas twice. Walked, not recursed: a stored chain has any length.
    PexaAtlas* end = EndAtlas();
    std::vector<Ref<PexaAtlas>> chain;
    for (PexaAtlas* a = this;; a = a->replacementAtlas.Get())
    {
        chain.emplace_back(a);
        if (a == end)
            break;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        PexaSprite::ResetAtlasOfRelatedSprites(it->Get());
        UIFont::ResetAtlasOfRelatedFonts(it->Get());
        UILabel::ResetFontOfLabelsOnAtlas(it->Get());
    }
}

bool PexaAtlas::Upgrade()
{
    PexaAtlas* end = EndAtlas();
    if (end->spriteList->get_Count() != 0 || end->legacySprites == nullptr || end->legacySprites->get_Count() == 0 ||
        !Object::op_Implicit(end->material.Get()))
        return false;
    Ref<Texture> tex = end->material->get_mainTexture();
    const int32_t w = Object::op_Implicit(tex.Get()) ? tex->get_width() : 0;
    const int32_t h = Object::op_Implicit(tex.Get()) ? tex->get_height() : 0;
    Ref<List<LegacySprite>> legacy = end->legacySprites;
    for (int32_t i = 0, n = legacy->get_Count(); i < n; ++i)
    {
        Ref<LegacySprite> old = legacy->get_Item(i);
        if (old == nullptr)
            continue;
        Rect outer = old->outer, inner = old->inner;
        if (end->coordinateMode == 1)
        {
            outer = PexaGeom::UvToPixels(outer, w, h, true);
            inner = PexaGeom::UvToPixels(inner, w, h, true);
        }
        Ref<PexaAtlasSprite> s = managed::New<PexaAtlasSprite>();
        s->name = old->name;
        s->x = Mathf::RoundToInt(outer.get_xMin());
        s->y = Mathf::RoundToInt(outer.get_yMin());
        s->width = Mathf::RoundToInt(outer.get_width());
        s->height = Mathf::RoundToInt(outer.get_height());
        s->paddingLeft = Mathf::RoundToInt(old->paddingLeft * outer.get_width());
        s->paddingRight = Mathf::RoundToInt(old->paddingRight * outer.get_width());
        s->paddingTop = Mathf::RoundToInt(old->paddingTop * outer.get_height());
        s->paddingBottom = Mathf::RoundToInt(old->paddingBottom * outer.get_height());
        s->borderLeft = Mathf::RoundToInt(inner.get_xMin() - outer.get_xMin());
        s->borderRight = Mathf::RoundToInt(outer.get_xMax() - inner.get_xMax());
        s->borderBottom = Mathf::RoundToInt(outer.get_yMax() - inner.get_yMax());
        s->borderTop = Mathf::RoundToInt(inner.get_yMin() - outer.get_yMin());
        end->spriteList->Add(s);
    }
    legacy->Clear();
    return true;
}
