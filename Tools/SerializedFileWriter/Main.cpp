// orvel-serialized-file-writer: writes a serialized file from a description on the command line.
//   orvel-serialized-file-writer OUTPUT [--version N] [--big-endian] [--long-ids] [--version-text TEXT]
//       [--build-target N] [--object LOCALID:CLASSID[:HEXBODY]]... [--external PATH]... [--truncate N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
int Usage()
{
    fprintf(stderr, "usage: orvel-serialized-file-writer OUTPUT [--version N] [--big-endian] [--long-ids]\n"
                    "       [--version-text TEXT] [--build-target N] [--object LOCALID:CLASSID[:HEXBODY]]...\n"
                    "       [--external PATH]... [--truncate N]\n");
    return 2;
}

bool ParseNumber(const char* text, long long& value)
{
    char* end = nullptr;
    value = strtoll(text, &end, 0);
    return end != text && *end == '\0';
}

bool ParseHex(const std::string& text, std::vector<uint8_t>& bytes)
{
    if (text.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < text.size(); i += 2)
    {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long value = strtol(pair.c_str(), &end, 16);
        if (*end != '\0')
            return false;
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return true;
}

// LOCALID:CLASSID[:HEXBODY]
bool ParseObject(const std::string& text, SerializedFileWriter& writer)
{
    const size_t first = text.find(':');
    if (first == std::string::npos)
        return false;
    const size_t second = text.find(':', first + 1);
    long long localID = 0;
    long long classID = 0;
    std::vector<uint8_t> body;
    if (!ParseNumber(text.substr(0, first).c_str(), localID) ||
        !ParseNumber(text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1).c_str(),
                     classID) ||
        classID < 0 || classID > 0xFFFF)
        return false;
    if (second != std::string::npos && !ParseHex(text.substr(second + 1), body))
        return false;
    writer.AddObject(localID, static_cast<uint16_t>(classID), body);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || strcmp(argv[1], "--help") == 0)
        return Usage();
    SerializedFileWriter writer;
    const std::string output = argv[1];
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        if (option == "--big-endian")
            writer.bigEndian = true;
        else if (option == "--long-ids")
            writer.longIDs = true;
        else if (option == "--version" && hasValue && ParseNumber(argv[i + 1], number))
            writer.version = static_cast<uint32_t>(number), ++i;
        else if (option == "--build-target" && hasValue && ParseNumber(argv[i + 1], number))
            writer.buildTarget = static_cast<int32_t>(number), ++i;
        else if (option == "--truncate" && hasValue && ParseNumber(argv[i + 1], number) && number >= 0)
            writer.corruption.truncateTo = static_cast<size_t>(number), ++i;
        else if (option == "--version-text" && hasValue)
            writer.versionText = argv[++i];
        else if (option == "--external" && hasValue)
            writer.AddExternal(argv[++i]);
        else if (option == "--object" && hasValue && ParseObject(argv[i + 1], writer))
            ++i;
        else
            return Usage();
    }
    if (!writer.WriteToFile(output))
    {
        fprintf(stderr, "could not write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
