#include "Runtime/Player/BuiltinResources.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Utilities/Log.h"

const char kBuiltinResourcePath[] = "Library/orvel default resources";

namespace
{
struct BuiltinEntrySource
{
    int32_t localID;
    const char* name;
    const char* className;
};

// Registration order; the table is sorted afterwards.
const BuiltinEntrySource kBuiltinEntries[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {2746, "UI/UI-Default.shader", "Shader"},
    {2747, "UI/UI-DefaultFont.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {9160, "TerrainEngine/Splatmap-FirstPass.shader", "Shader"},
    {9161, "TerrainEngine/Splatmap-AddPass.shader", "Shader"},
    {9162, "TerrainEngine/Splatmap-BaseMap.shader", "Shader"},
    {9163, "TerrainEngine/Splatmap-Diffuse.shader", "Shader"},
    {9180, "Font.mat", "Material"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10202, "Cube.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {10200, "Sphere.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10754, "Sprites-Default.mat", "Material"},
    {11000, "GameSkin/GameSkin.guiskin", "MonoBehaviour"},
};

// The default skin's textures, local IDs 11001 onwards in this order.
const char* const kGameSkinTextures[] = {
    "box.png", "button active.png", "button hover.png", "button on hover.png", "button on.png", "button.png",
    "horizontal scrollbar thumb.png", "horizontal scrollbar.png", "horizontalslider.png", "slider thumb active.png",
    "slider thumb.png", "slidert humb hover.png", "toggle active.png", "toggle hover.png", "toggle on hover.png",
    "toggle on.png", "toggle on active.png", "toggle.png", "vertical scrollbar thumb.png", "vertical scrollbar.png",
    "verticalslider.png", "window on.png", "window.png", "textfield.png", "textfield on.png", "textfield hover.png",
};

const BuiltinEntrySource kBuiltinScripts[] = {
    {11998, "DeveloperConsole", "MonoScript"},
    {11999, "UserAuthorizationDialog", "MonoScript"},
    {12000, "Terrain", "MonoScript"},
    {12001, "GUISkin", "MonoScript"},
};

// The only names answered before the table is ready.
const char* const kEarlyResourceNames[] = {"Internal-Halo.shader", "Internal-GUITexture.shader",
                                           "UI/UI-Default.shader", "UI/UI-DefaultFont.shader",
                                           "Normal-Diffuse.shader"};

bool EntryLess(const BuiltinResources::Entry& a, const BuiltinResources::Entry& b)
{
    const int order = a.name.compare(b.name);
    return order != 0 ? order < 0 : a.classID < b.classID;
}
} // namespace

BuiltinResources& GetBuiltinResources()
{
    static BuiltinResources table;
    return table;
}

void InitializeBuiltinResources()
{
    BuiltinResources& table = GetBuiltinResources();
    table.m_ResourcePath = kBuiltinResourcePath;
    table.m_Ready = true;
    table.m_Entries.clear();
    const auto toInstanceID = GetPersistentManagerHooks().pathAndLocalIDToInstanceID;
    auto add = [&](int32_t localID, const std::string& name, const char* className) {
        const int32_t instanceID = toInstanceID != nullptr ? toInstanceID(kBuiltinResourcePath, localID) : 0;
        table.m_Entries.push_back(BuiltinResources::Entry{name, Object::ClassIDOfName(className), localID, instanceID});
    };
    for (const BuiltinEntrySource& source : kBuiltinEntries)
        add(source.localID, source.name, source.className);
    int32_t localID = 11001;
    for (const char* texture : kGameSkinTextures)
        add(localID++, std::string("GameSkin/") + texture, "Texture2D");
    for (const BuiltinEntrySource& source : kBuiltinScripts)
        add(source.localID, source.name, source.className);
    std::sort(table.m_Entries.begin(), table.m_Entries.end(), &EntryLess);
}

void CleanupBuiltinResources()
{
    BuiltinResources& table = GetBuiltinResources();
    table.m_Entries.clear();
    table.m_Ready = false;
}

Object* BuiltinResources::GetResource(int32_t classID, const std::string& name) const
{
    if (!m_Ready &&
        std::none_of(std::begin(kEarlyResourceNames), std::end(kEarlyResourceNames),
                     [&](const char* early) { return name == early; }))
        return nullptr;
    const Entry key{name, classID, 0, 0};
    auto found = std::lower_bound(m_Entries.begin(), m_Entries.end(), key, &EntryLess);
    if (found == m_Entries.end() || found->name != name || found->classID != classID)
        return nullptr;
    Object* object = PPtr<Object>(found->instanceID).Get();
    if (object != nullptr && object->IsDerivedFromClassID(classID))
        return object;
    ErrorString(("The resource " + name + " could not be loaded from the resource file!").c_str());
    return nullptr;
}
