#include "Runtime/Text/SystemFontRowSets.h"

#include <iterator>
#include <map>
#include <string>

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Text/SystemFontCatalogueRows.h"

namespace
{
using namespace systemfontrows;

uint8_t SetBit(SystemFontRowSet set) { return static_cast<uint8_t>(1u << static_cast<unsigned>(set)); }

void Write(SystemFontCatalogue& catalogue, const std::string& file, int32_t face, const char* family,
           const char* style, int32_t styleFlags, int32_t faceFlags)
{
    FontCatalogue::AddFace(catalogue, file, face, family, style, styleFlags, faceFlags);
}

void Write(SystemFontCatalogue& catalogue, const FaceRow& row)
{
    Write(catalogue, row.file, row.face, row.family, row.style, row.styleFlags, row.faceFlags);
}

void AddSingleFaceFamilies(SystemFontCatalogue& catalogue, const RowTables& tables, uint8_t bit)
{
    for (const SingleFaceFamily& family : tables.singleFaceFamilies)
    {
        if ((family.sets & bit) == 0)
            continue;
        for (size_t i = 0; i < family.suffixCount; ++i)
            Write(catalogue, std::string(family.keyPrefix) + family.suffixes[i].suffix, 0, family.family,
                  family.suffixes[i].style, 0, family.faceFlags);
    }
}

// The newest set: the plain rows, then the files written compactly.
void AddLatestSet(SystemFontCatalogue& catalogue, const RowTables& tables)
{
    for (const FaceRow& row : tables.latestFaces)
        Write(catalogue, row);
    for (const char* family : tables.notoFamilies)
    {
        std::string key;
        for (const char* c = family; *c != '\0'; ++c)
            if (*c != ' ')
                key += *c;
        Write(catalogue, key + "-Regular", 0, family, "Regular", 0, 2073);
    }
    int32_t face = 0;
    for (size_t hidden = 0; hidden < 2; ++hidden)
        for (const char* weight : tables.pingFangWeights)
            for (size_t region = 0; region < 3; ++region)
                Write(catalogue, "PingFang", face++, tables.pingFangFamilies[hidden * 3 + region], weight, 0, 57);
    AddSingleFaceFamilies(catalogue, tables, SetBit(SystemFontRowSet::kE));
}

void DropFacesAbove(std::map<int32_t, CatalogueFace>& faces, int32_t lastFace)
{
    faces.erase(faces.upper_bound(lastFace), faces.end());
}

// An older set: the newest set's files it keeps, with its cuts and changes, then its own files.
void AddOlderSet(SystemFontCatalogue& out, const RowTables& tables, uint8_t bit)
{
    SystemFontCatalogue latest;
    AddLatestSet(latest, tables);
    for (const KeptFile& kept : tables.keptFiles)
        if ((kept.sets & bit) != 0)
            out[kept.file] = latest[kept.file];
    for (const FaceCut& cut : tables.faceCuts)
        if ((cut.sets & bit) != 0)
            DropFacesAbove(out[cut.file], cut.lastFace);
    for (const ChangedFace& changed : tables.changedFaces)
        if ((changed.sets & bit) != 0)
            Write(out, changed.row);
    for (const CopiedFile& copied : tables.copiedFiles)
    {
        if ((copied.sets & bit) == 0)
            continue;
        std::map<int32_t, CatalogueFace>& faces = out[copied.file];
        faces = latest[copied.source];
        if (copied.lastFace >= 0)
            DropFacesAbove(faces, copied.lastFace);
    }
    for (const OlderFace& older : tables.olderFaces)
        if ((older.sets & bit) != 0)
            Write(out, older.row);
    AddSingleFaceFamilies(out, tables, bit);
}
} // namespace

SystemFontRowSet ChooseSystemFontRowSet()
{
    const std::string version = PlatformSystemVersion();
    const char* const bounds[] = {"8.0", "8.1", "8.2", "9.0"};
    for (size_t i = 0; i < std::size(bounds); ++i)
        if (CompareVersionTexts(version.c_str(), bounds[i]) < 0)
            return static_cast<SystemFontRowSet>(i);
    return SystemFontRowSet::kE;
}

void AddSystemFontRowSet(SystemFontCatalogue& catalogue, SystemFontRowSet set)
{
    const RowTables tables = GetRowTables();
    SystemFontCatalogue rows;
    if (set == SystemFontRowSet::kE)
        AddLatestSet(rows, tables);
    else
        AddOlderSet(rows, tables, SetBit(set));
    for (const auto& [file, faces] : rows)
        for (const auto& [index, face] : faces)
            FontCatalogue::AddFace(catalogue, file, index, face.family, face.styleName, face.styleFlags,
                                   face.faceFlags);
}
