#pragma once
// The sample floor loaded into the navigation manager of the started engine, with game objects made for a test
// and destroyed after it, and the messages logged meanwhile. Optionally the floor is also the scene's navigation mesh, as a level's settings give it.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"
#include "Tools/NavTileWriter/NavSampleFloor.h"

class NavSampleFloorScene : public testing::Test
{
protected:
    static int QuietConsole(int, const char*, va_list) { return 0; }
    static std::vector<std::string>*& RecordedLog()
    {
        static std::vector<std::string>* s_Log = nullptr;
        return s_Log;
    }
    static void RecordLog(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                          uint32_t, int32_t)
    {
        if (RecordedLog())
            RecordedLog()->push_back(message);
    }

    void SetUp() override
    {
        RecordedLog() = &log;
        SetLogPreprocessHook(&RecordLog);
        SetConsolePrintHook(&QuietConsole);
        SetIsScenePlaying(true);
        CreateNavMeshManager();
        manager = GetNavMeshManager();
        asset = static_cast<NavMesh*>(
            Object::CreateObjectByClassID(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        for (uint8_t b : navSampleFloorTileSet())
            asset->meshData().PushBack(b);
        asset->rebuildNavMeshRuntime();
        manager->LoadData(asset->runtimeMesh(), asset->heightQuery());
    }
    void TearDown() override
    {
        for (Orvel::GameObject* object : objects)
            Orvel::DestroyGameObjectHierarchy(*object);
        manager->CleanupCrowd();
        if (settings)
        {
            SetGlobalManager(kNavMeshSettings, nullptr);
            DeleteObjectImmediately(settings);
        }
        DeleteObjectImmediately(asset);
        SetIsScenePlaying(false);
        SetConsolePrintHook(nullptr);
        SetLogPreprocessHook(nullptr);
        RecordedLog() = nullptr;
    }
    bool logged(const char* text) const
    {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The floor becomes the scene's mesh: what carving and off-mesh links work on.
    void makeSceneMesh()
    {
        settings = static_cast<NavMeshSettings*>(
            Object::CreateObjectByClassID(NavMeshSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->setNavMesh(asset);
        SetGlobalManager(kNavMeshSettings, settings);
    }
    // A game object with a transform and the named component (none for null), placed at (x, y, z).
    Orvel::GameObject* spawn(const char* name, const char* component, float x, float y, float z)
    {
        const char* const components[] = {"Transform", component, nullptr};
        Orvel::GameObject* object = Orvel::CreateGameObjectWithComponents(name, components);
        objects.push_back(object);
        object->GetTransform()->SetPosition(Vector3f(x, y, z));
        return object;
    }
    // The messages logged during the test.
    std::vector<std::string> log;
    std::vector<Orvel::GameObject*> objects;
    NavMeshManager* manager = nullptr;
    NavMesh* asset = nullptr;
    NavMeshSettings* settings = nullptr;
};
