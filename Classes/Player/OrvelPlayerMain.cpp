// orvel-player: boots the engine on an application bundle and drives its frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/Host/HostSettings.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace
{
void PrintUsage(FILE* out)
{
    fprintf(out,
            "usage: orvel-player --bundle DIR [--home DIR] [--frames N] [--screenshot FILE]\n"
            "  --bundle DIR        application bundle whose \"Data\" folder holds the player data\n"
            "  --home DIR          application container (Documents, Library, tmp); default $XDG_DATA_HOME/orvel\n"
            "  --frames N          stop after N frames (headless runs)\n"
            "  --screenshot FILE   save a PNG screen shot of the last frame\n"
            "  --help              show this text\n");
}
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    std::string bundle;
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0)
        {
            PrintUsage(stdout);
            return 0;
        }
        if (strcmp(argv[i], "--bundle") == 0 && hasValue)
            bundle = argv[++i];
        else if (strcmp(argv[i], "--home") == 0 && hasValue)
            host::SetContainerPath(argv[++i]);
        else if ((strcmp(argv[i], "--frames") == 0 || strcmp(argv[i], "--screenshot") == 0) && hasValue)
            ++i;
        else
        {
            fprintf(stderr, "orvel-player: unknown or incomplete option '%s'\n", argv[i]);
            PrintUsage(stderr);
            return 2;
        }
    }
    if (bundle.empty())
    {
        PrintUsage(stderr);
        return 2;
    }
    host::SetBundlePath(bundle);
    fprintf(stderr, "orvel-player: this build cannot start a bundle yet (engine start-up is not built); "
                    "bundle '%s' was not started.\n",
            bundle.c_str());
    return 1;
}
