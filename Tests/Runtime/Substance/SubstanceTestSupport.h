#pragma once
// A fixture for the procedural classes: the engine's classes (registered by the texture tests' environment) with the
// procedural-texture system (created by the
// package class's callbacks), an upload-recording device, and helpers that make a package, a material and its
// textures in memory.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Substance/SubstancePackage.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Tests/Runtime/Textures/TextureTestSupport.h"

class SubstanceFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* Make()
    {
        auto* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        object->Reset();
        m_Objects.push_back(object);
        return object;
    }
    // A package with a "Checker" graph (output 1, 64 x 64, 8-pixel cells) and a "Ramp" graph (output 2, 4 x 4).
    SubstanceArchive* MakePackage();
    // A material of the package's graph with one texture per output UID, loaded with mode 0 (queued as its
    // behaviour says).
    ProceduralMaterial* MakeMaterial(SubstanceArchive* package, const char* graph, const std::vector<uint32_t>& outputs,
                                     int32_t behavior = 1, uint32_t flags = 0, std::vector<SubstanceInput> inputs = {});
    // A package whose graphs read inputs: "Rings" (output 10, time input 20), "Noise" (output 11, seed input 21)
    // and "Tint" (output 12, image input 22 asking for 2 x 2 of the given pixel format).
    SubstanceArchive* MakeInputPackage(uint8_t imageFormat = 0);
    // Runs the worker's steps and the main thread's integration until the system is idle and the worker asleep (or
    // a second passes for each).
    void GenerateAll();
    void Destroy(Object* object);

    UploadRecordingDevice m_Device;
    std::vector<Object*> m_Objects;
};

// An input as the package's graph has it (identifier 0: learnt at linking), at kit index 0.
SubstanceInput SubstanceTestInput(const char* name, int32_t internalType, uint32_t identifier, std::set<uint32_t> altered = {});
// Roles and kit types of the input package's inputs.
constexpr uint32_t SubstanceTestInputKind(uint32_t type, uint32_t role) { return type | role << 8; }
substancekit::PackageOutput SubstanceTestOutput(uint32_t uid, uint8_t pattern, uint16_t size, uint16_t param);
