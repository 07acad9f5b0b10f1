#pragma once
// The sample data's built-in resource file for Mesa tests that draw with the engine's own meshes, shaders and
// textures: the bundle program writes a bundle once per test suite, each test reads the built-in table from it,
// and what it read is deleted before the device goes (all but the error shader, every shader's shared fallback).
#include <cstdlib>
#include <memory>
#include <string>

#include "Runtime/Objects/Object.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Tests/Platform/Host/TemporaryFolder.h"

class SampleDataResources
{
public:
    // From a test suite's set-up and tear-down.
    static void WriteBundle()
    {
        Folder().reset(new TemporaryFolder());
        Written() = std::system((std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + Folder()->Path() + "' > /dev/null").c_str()) == 0;
    }
    static void DeleteBundle() { Folder().reset(); }
    static bool& Written()
    {
        static bool s_Written = false;
        return s_Written;
    }

    void Install()
    {
        SetBaseDirectory(Folder()->Path());
        CreatePersistentManager(2);
        GetPersistentManager()->SetPathRemap("library/orvel default resources", *Folder() / "Data/orvel default resources");
        InitializeBuiltinResources();
        m_Installed = true;
    }
    void Uninstall()
    {
        if (!m_Installed)
            return;
        m_Installed = false;
        for (const BuiltinResources::Entry& entry : GetBuiltinResources().GetEntries())
            if (Object* object = Object::FindLoadedObject(entry.instanceID);
                object != nullptr && object != Shader::GetErrorShader())
                DeleteObjectImmediately(object);
        CleanupBuiltinResources();
        CleanupPersistentManager();
        ClearBaseDirectory();
    }

private:
    static std::unique_ptr<TemporaryFolder>& Folder()
    {
        static std::unique_ptr<TemporaryFolder> s_Folder;
        return s_Folder;
    }
    bool m_Installed = false;
};
