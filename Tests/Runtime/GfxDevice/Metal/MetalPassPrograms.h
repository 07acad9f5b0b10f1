#pragma once
// A pass's vertex and fragment programs made on a Metal device from their texts, with empty parameter tables,
// as SetPassPrograms takes them (shared by the device's tests and its draw-path benchmark).
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/ProgramParameters.h"

// A program text of the fixtures folder.
inline std::string MetalProgramFixture(const char* name)
{
    std::ifstream in(std::string(ORVEL_TEST_DATA_DIR) + "/Runtime/GfxDevice/Metal/Fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct MetalPassPrograms
{
    MetalPassPrograms(GfxDeviceMetal& device, const char* vertexText, const char* fragmentText)
        : vertex(device.CreateProgramFromSource(vertexText, &vertexRecord)),
          fragment(device.CreateProgramFromSource(fragmentText, &fragmentRecord))
    {
        pass.programs[1] = vertex.get();
        pass.programs[2] = fragment.get();
        pass.parameters[1] = &vertexTable;
        pass.parameters[2] = &fragmentTable;
    }
    bool Usable() const { return vertex && fragment && vertex->IsUsable() && fragment->IsUsable(); }

    GpuProgramCreationRecord vertexRecord, fragmentRecord;
    std::unique_ptr<GpuProgram> vertex, fragment;
    ProgramParameters vertexTable, fragmentTable;
    PassProgramsDescription pass;
};
