#pragma once
// OrvelEngine.UI.UiStencilMaterials: the shared, reference-counted copies of base materials that test the stencil
// for one value, one copy per (base material, stencil id); UiObjectDestroyer destroys engine objects at once or
// deferred, as the run mode allows.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Material.h"

namespace OrvelEngine::UI
{
// The UI shaders' stencil and colour-write properties.
inline constexpr char kStencilProperty[] = "_Stencil";
inline constexpr char kStencilCompProperty[] = "_StencilComp";
inline constexpr char kColorMaskProperty[] = "_ColorMask";
// Hidden and not saved.
inline constexpr int32_t kHiddenUnsavedFlags = 13;

class UiStencilMaterialEntry : public System::Object
{
    ORVEL_CLASS(UiStencilMaterialEntry)
public:
    ORVEL_DECLARE_FIELD(baseMaterial, managed::Ref<Material>);
    ORVEL_DECLARE_FIELD(stencilMaterial, managed::Ref<Material>);
    ORVEL_DECLARE_FIELD(refCount, int32_t);
    ORVEL_DECLARE_FIELD(stencilId, int32_t);
    void Ctor() {}
};

class UiStencilMaterials : public System::Object
{
    ORVEL_CLASS(UiStencilMaterials)
public:
    using EntryList = System::Collections::Generic::List<UiStencilMaterialEntry>;
    ORVEL_DECLARE_STATIC_FIELD_WITH(entries, (.Private()), managed::Ref<EntryList>);

    // None for an id below 1 or no base material; a base material without the stencil property warns and gives
    // none (the caller draws with the base).
    ORVEL_DECLARE_STATIC_METHOD(Acquire, managed::Ref<Material>(Material* baseMaterial, int32_t stencilId));
    // Nothing for none or a material the cache does not hold; the last release destroys the copy.
    ORVEL_DECLARE_STATIC_METHOD(Release, void(Material* stencilMaterial));
    // The live entries (tests and benchmarks look at them).
    static EntryList* Entries();
};

class UiObjectDestroyer : public System::Object
{
    ORVEL_CLASS(UiObjectDestroyer)
public:
    // While playing: a game object leaves its parent at once, then everything is destroyed later in the frame;
    // otherwise at once.
    ORVEL_DECLARE_STATIC_METHOD(DestroyByPlayMode, void(OrvelEngine::Object* target));
    // At once inside the editor, deferred in a player.
    ORVEL_DECLARE_STATIC_METHOD(DestroyByEditorMode, void(OrvelEngine::Object* target));
};
} // namespace OrvelEngine::UI
