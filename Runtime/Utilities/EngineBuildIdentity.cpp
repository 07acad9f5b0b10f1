#include "Runtime/Utilities/EngineBuildIdentity.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace
{
struct Search
{
    uintptr_t address;
    std::string identity;
};

size_t Aligned4(size_t size) { return (size + 3) & ~size_t(3); }

// The build id note among a module's note segments, in hex; empty when there is none.
std::string BuildIdOf(const dl_phdr_info& module)
{
    for (int i = 0; i < module.dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = module.dlpi_phdr[i];
        if (segment.p_type != PT_NOTE)
            continue;
        const uint8_t* at = reinterpret_cast<const uint8_t*>(module.dlpi_addr + segment.p_vaddr);
        const uint8_t* end = at + segment.p_memsz;
        while (size_t(end - at) >= sizeof(ElfW(Nhdr)))
        {
            ElfW(Nhdr) note;
            memcpy(&note, at, sizeof(note));
            const uint8_t* name = at + sizeof(note);
            const size_t nameSize = Aligned4(note.n_namesz), descSize = Aligned4(note.n_descsz);
            if (nameSize > size_t(end - name) || descSize > size_t(end - name) - nameSize)
                break;
            const uint8_t* desc = name + nameSize;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && memcmp(name, "GNU", 4) == 0)
            {
                static const char kHex[] = "0123456789abcdef";
                std::string hex;
                for (size_t b = 0; b < note.n_descsz; ++b)
                {
                    hex += kHex[desc[b] >> 4];
                    hex += kHex[desc[b] & 15];
                }
                return hex;
            }
            at = desc + descSize;
        }
    }
    return std::string();
}

int VisitModule(dl_phdr_info* module, size_t, void* data)
{
    Search& search = *static_cast<Search*>(data);
    for (int i = 0; i < module->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = module->dlpi_phdr[i];
        const uintptr_t start = module->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && search.address >= start && search.address - start < segment.p_memsz)
        {
            search.identity = BuildIdOf(*module);
            return 1;
        }
    }
    return 0;
}
} // namespace

const std::string& GetEngineBuildIdentity()
{
    static const std::string identity = [] {
        Search search{reinterpret_cast<uintptr_t>(&GetEngineBuildIdentity), std::string()};
        dl_iterate_phdr(VisitModule, &search);
        return search.identity.empty() ? std::string("no build id") : "build " + search.identity;
    }();
    return identity;
}
