// orvel-clip-fixture-writer: the stored body of one animation clip (or, for a SOURCE ending in ".controller", one
// animator controller) built from its text description (the fuzz targets' seeds are these bodies).
//   orvel-clip-fixture-writer SOURCE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Runtime/Objects/Object.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"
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
    const std::string path = argv[1];
    const bool controller = path.size() > 11 && path.compare(path.size() - 11, 11, ".controller") == 0;
    const bool built = controller ? AnimatorControllerFixtureBody(text.str(), body, error)
                                  : AnimationClipFixtureBody(text.str(), body, error);
    if (!built || !WriteBytesToFile(argv[2], body))
    {
        fprintf(stderr, "%s: %s\n", argv[1], error.empty() ? "cannot write the output" : error.c_str());
        return 1;
    }
    return 0;
}
