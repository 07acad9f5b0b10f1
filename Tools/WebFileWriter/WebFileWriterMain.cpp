// orvel-web-file-writer OUT [--raw] [--crc] [NAME=FILE ...]: writes a container of the files given, or of the
// sample bundle when none is given. --crc prints the CRC a requester would give for it.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/WebFileWriter/WebFileWriter.h"

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0)
    {
        std::fprintf(stderr, "usage: orvel-web-file-writer OUT [--raw] [--crc] [NAME=FILE ...]\n");
        return argc < 2 ? 1 : 0;
    }
    WebFileWriteOptions options;
    bool printCrc = false;
    std::vector<WebFileSource> files;
    for (int i = 2; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--raw")
            options.compressed = false;
        else if (argument == "--crc")
            printCrc = true;
        else
        {
            const size_t equals = argument.find('=');
            if (equals == std::string::npos)
            {
                std::fprintf(stderr, "expected NAME=FILE, got %s\n", argument.c_str());
                return 1;
            }
            std::ifstream in(argument.substr(equals + 1), std::ios::binary);
            if (!in)
            {
                std::fprintf(stderr, "cannot read %s\n", argument.substr(equals + 1).c_str());
                return 1;
            }
            files.push_back({argument.substr(0, equals),
                             std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
        }
    }
    if (files.empty())
        files.push_back({kSampleBundleFileName, BuildSampleBundleFile()});
    const std::vector<uint8_t> bytes = WriteWebFile(files, options);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    if (printCrc)
        std::printf("%08x\n", WebFileContentCrc(files));
    return 0;
}
