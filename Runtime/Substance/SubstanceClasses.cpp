// Registration of the procedural classes. The package class's callbacks create the system after the classes
// are initialised (and fill the slots the player loop, the level loader, the texture rebuild and the material
// instancing offer) and destroy it at cleanup.
#include "Platform/Host/HostDeploymentSettings.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Runtime/Utilities/Log.h"

namespace
{
void ClassesUpdateProceduralTextures()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->Update(false);
}

void ClassesLoadBegins()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->BeginEpoch();
}

void ClassesLoadEnds()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->WaitForEpoch(nullptr);
}

// The loader's integration updates the system only while the current epoch is not done.
bool ClassesIsBusy()
{
    SubstanceSystem* system = GetSubstanceSystem();
    return system == nullptr || system->IsEpochDone();
}

void ClassesUpdate(bool force)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->Update(force);
}

Orvel::Material* ClassesClone(Orvel::Material& source)
{
    return static_cast<ProceduralMaterial&>(source).Clone();
}

void ClassesCreateSystem()
{
    CreateSubstanceSystem();
    GetPlayerLoopSlots().updateProceduralTextures = &ClassesUpdateProceduralTextures;
    PreloadSlots& preload = GetPreloadSlots();
    preload.proceduralLoadBegins = &ClassesLoadBegins;
    preload.proceduralLoadEnds = &ClassesLoadEnds;
    preload.proceduralIsBusy = &ClassesIsBusy;
    preload.proceduralUpdate = &ClassesUpdate;
    Texture::SetProceduralMaterialsRebuildSlot(&ReloadAllProceduralMaterials);
    Orvel::Material::SetProceduralCloneSlot(&ClassesClone);
}

void ClassesDestroySystem()
{
    if (GetPlayerLoopSlots().updateProceduralTextures == &ClassesUpdateProceduralTextures)
        GetPlayerLoopSlots().updateProceduralTextures = nullptr;
    PreloadSlots& preload = GetPreloadSlots();
    if (preload.proceduralUpdate == &ClassesUpdate)
    {
        preload.proceduralLoadBegins = nullptr;
        preload.proceduralLoadEnds = nullptr;
        preload.proceduralIsBusy = nullptr;
        preload.proceduralUpdate = nullptr;
    }
    Texture::SetProceduralMaterialsRebuildSlot(nullptr);
    Orvel::Material::SetProceduralCloneSlot(nullptr);
    DestroySubstanceSystem();
}

bool ClassesTraceOn()
{
    static const bool on = [] {
        const std::string value = host::GetHostSetting(host::kTraceProcedural);
        if (value == "on" || value == "1" || value == "true" || value == "yes")
            return true;
        if (!value.empty() && value != "off" && value != "0" && value != "false" && value != "no")
            WarningString(("trace-procedural is \"" + value + "\", neither on nor off: the trace stays off").c_str());
        return false;
    }();
    return on;
}
} // namespace

void TraceProcedural(const std::string& line)
{
    if (ClassesTraceOn())
        LogString(("procedural: " + line).c_str());
}

void RegisterSubstanceClasses()
{
    REGISTER_CLASS_CALLBACKS(SubstanceArchive, nullptr, &ClassesCreateSystem, &ClassesDestroySystem);
    REGISTER_CLASS_CALLBACKS(ProceduralMaterial, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(ProceduralTexture, nullptr, nullptr, nullptr);
}
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterSubstanceClasses);
