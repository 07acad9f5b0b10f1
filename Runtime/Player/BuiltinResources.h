#pragma once
// The engine's own assets (internal shaders, the default font, primitive meshes, the default GUI skin and
// its textures, a few built-in scripts) found by class and name in the built-in resource file.
#include <cstdint>
#include <string>
#include <vector>

class Object;

class BuiltinResources
{
public:
    struct Entry
    {
        std::string name;
        int32_t classID;
        int32_t localID;
        int32_t instanceID;
    };

    // The object with exactly that name and class; null when there is none, with an error when the entry's
    // object cannot be read or is not of the class. Before the table is ready only a few shaders answer.
    Object* GetResource(int32_t classID, const std::string& name) const;

    const std::vector<Entry>& GetEntries() const { return m_Entries; }
    const std::string& GetResourcePath() const { return m_ResourcePath; }
    bool IsReady() const { return m_Ready; }

private:
    friend void InitializeBuiltinResources();
    friend void CleanupBuiltinResources();

    std::vector<Entry> m_Entries;  // by name (byte-wise), then class ID
    std::string m_ResourcePath;
    bool m_Ready = false;
};

extern const char kBuiltinResourcePath[];  // "Library/orvel default resources"

// Fills the table once the classes are registered (graphics start-up).
void InitializeBuiltinResources();
// Empties it again (shutdown).
void CleanupBuiltinResources();
BuiltinResources& GetBuiltinResources();
