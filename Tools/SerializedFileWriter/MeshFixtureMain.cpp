// orvel-mesh-fixture-writer: a serialized file holding one mesh built from its text description.
//   orvel-mesh-fixture-writer SOURCE OUTPUT [--compression LEVEL]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Runtime/Objects/Object.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 5 && strcmp(argv[3], "--compression") == 0))
    {
        fprintf(stderr, "usage: orvel-mesh-fixture-writer SOURCE OUTPUT [--compression LEVEL]\n");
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
    std::vector<uint8_t> file;
    std::string error;
    if (!MeshFixtureFile(text.str(), argc == 5 ? atoi(argv[4]) : -1, file, error) || !WriteBytesToFile(argv[2], file))
    {
        fprintf(stderr, "%s: %s\n", argv[1], error.empty() ? "cannot write the output" : error.c_str());
        return 1;
    }
    return 0;
}
