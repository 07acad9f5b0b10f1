#pragma once
// The mesh fixtures: serialized files written by orvel-mesh-fixture-writer from the text sources beside them,
// loaded through the persistent manager from their folder.
#include <string>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/BaseDirectory.h"

inline std::string MeshFixtureFolder() { return std::string(ORVEL_TEST_DATA_DIR) + "/Runtime/Meshes/Fixtures"; }

// The persistent manager over the fixture folder for as long as it lives.
class MeshFixtureFiles
{
public:
    MeshFixtureFiles()
    {
        SetBaseDirectory(MeshFixtureFolder());
        CreatePersistentManager(2);
    }
    ~MeshFixtureFiles()
    {
        CleanupPersistentManager();
        ClearBaseDirectory();
    }
    MeshFixtureFiles(const MeshFixtureFiles&) = delete;
    MeshFixtureFiles& operator=(const MeshFixtureFiles&) = delete;

    // The file's mesh, read and finished loading; the caller deletes it.
    static Mesh* Load(const std::string& file)
    {
        return PPtr<Mesh>(GetPersistentManager()->PathAndLocalIDToInstanceID(file, 1)).Get();
    }
};
