// Writes "global-metadata.dat" from the class records compiled into this program:
//   orvel-metadata-writer OUTPUT_FILE
#include <cstdio>

#include "Platform/Managed/Metadata.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    if (!managed::WriteMetadataFile(argv[1]))
        return 1;
    std::printf("wrote %s (version %016llx)\n", argv[1],
                static_cast<unsigned long long>(managed::ComputeMetadataHash()));
    return 0;
}
