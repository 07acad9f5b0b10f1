#include "Runtime/Serialize/FieldRenameRegistry.h"

#include <map>
#include <utility>

namespace
{
typedef std::pair<const char*, const char*> ClassAndField;

struct ClassAndFieldLess
{
    bool operator()(const ClassAndField& a, const ClassAndField& b) const
    {
        const int byClass = strcmp(a.first, b.first);
        if (byClass != 0)
            return byClass < 0;
        return strcmp(a.second, b.second) < 0;
    }
};

typedef std::map<ClassAndField, OldFieldNames, ClassAndFieldLess> FieldRenameMap;

FieldRenameMap& Registry()
{
    static FieldRenameMap registry;
    return registry;
}

struct BuiltinRename
{
    const char* className;
    const char* oldName;
    const char* newName;
};

const BuiltinRename kBuiltinRenames[] = {
    {"Camera", "is ortho graphic", "orthographic"},
    {"Projector", "m_IsOrthoGraphic", "m_Orthographic"},
    {"Projector", "m_OrthoGraphicSize", "m_OrthographicSize"},
    {"RenderSettings", "m_Ambient", "m_AmbientLight"},
    {"SkinnedMeshRenderer", "m_LodMesh", "m_Mesh"},
    {"SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen"},
    {"MeshFilter", "m_LodMesh", "m_Mesh"},
    {"LineRenderer", "m_WorldSpace", "m_UseWorldSpace"},
    {"PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb"},
    {"PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb"},
    {"GUISkin", "customStyles", "m_CustomStyles"},
    {"MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier"},
    {"RectTransform", "m_Position", "m_AnchoredPosition"},
    {"Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics"},
    {"Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible"},
    {"AnimationClip", "m_UseCompression", "m_Compressed"},
    {"AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings"},
    {"AvatarConstant", "m_Skeleton", "m_AvatarSkeleton"},
    {"AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose"},
    {"ControllerConstant", "m_HumanLayerCount", "m_LayerCount"},
    {"ControllerConstant", "m_HumanLayerArray", "m_LayerArray"},
    {"StateConstant", "m_ID", "m_PathID"},
    {"Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks"},
    {"PhysicMaterial", "bouncyness", "bounciness"},
    {"PhysicsManager", "m_BounceTreshold", "m_BounceThreshold"},
};
} // namespace

void RegisterFieldRename(const char* className, const char* oldFieldName, const char* newFieldName)
{
    Registry()[ClassAndField(className, newFieldName)].insert(oldFieldName);
}

const OldFieldNames* GetFieldRenames(const char* className, const char* fieldName)
{
    const FieldRenameMap& registry = Registry();
    auto found = registry.find(ClassAndField(className, fieldName));
    return found != registry.end() ? &found->second : nullptr;
}

void RegisterBuiltinFieldRenames()
{
    for (const BuiltinRename& rename : kBuiltinRenames)
        RegisterFieldRename(rename.className, rename.oldName, rename.newName);
}

void ClearFieldRenames() { Registry().clear(); }
