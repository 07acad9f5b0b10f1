// orvel-clip-fixture-writer: the stored body of one animation clip built from its text description (the fuzz
// target's seeds are these bodies after their flags byte).
//   orvel-clip-fixture-writer SOURCE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Runtime/Objects/Object.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: orvel-clip-fixture-writer SOURCE OUTPUT\n");
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    if (!source)
    {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << source.rdbuf();
    RunInitializeCallbacks();
    RegisterAllClasses();
    InitializeAllClasses();
    std::vector<uint8_t> body;
    std::string error;
    if (!AnimationClipFixtureBody(text.str(), body, error) || !WriteBytesToFile(argv[2], body))
    {
        fprintf(stderr, "%s: %s\n", argv[1], error.empty() ? "cannot write the output" : error.c_str());
        return 1;
    }
    return 0;
}
