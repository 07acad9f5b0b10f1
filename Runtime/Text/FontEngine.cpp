#include "Runtime/Text/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Text/SystemFonts.h"
#include "Runtime/Utilities/Log.h"

namespace
{
FT_Library g_Library = nullptr;
FT_Memory g_LibraryMemory = nullptr; // the library's memory record, freed after the library
bool g_LibraryInitialized = false;

// FreeType's memory callbacks: engine blocks with the font label; failures return null, never throw.
void* FontAlloc(FT_Memory, long size)
{
    if (size <= 0)
        return nullptr;
    return MallocWithLabel(static_cast<size_t>(size), 16, kMemFont, kAllocateOptionReturnNullOnFailure, "", __LINE__);
}

void FontFree(FT_Memory, void* block)
{
    if (block != nullptr)
        FreeWithLabel(block, kMemFont);
}

void* FontRealloc(FT_Memory, long, long newSize, void* block)
{
    if (newSize <= 0)
        return nullptr;
    return ReallocWithLabel(block, static_cast<size_t>(newSize), 16, kMemFont, kAllocateOptionReturnNullOnFailure, "",
                            __LINE__);
}
} // namespace

int CreateFontLibrary(FT_LibraryRec_** library)
{
    *library = nullptr;
    FT_Memory memory = static_cast<FT_Memory>(
        MallocWithLabel(sizeof(FT_MemoryRec_), 16, kMemFont, kAllocateOptionReturnNullOnFailure, "", __LINE__));
    if (memory == nullptr)
    {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Out_Of_Memory;
    }
    memory->user = nullptr;
    memory->alloc = &FontAlloc;
    memory->free = &FontFree;
    memory->realloc = &FontRealloc;
    const FT_Error error = FT_New_Library(memory, library);
    if (error != 0)
    {
        FreeWithLabel(memory, kMemFont);
        *library = nullptr;
        return error;
    }
    FT_Add_Default_Modules(*library);
    g_LibraryMemory = memory;
    return 0;
}

void DestroyFontLibrary()
{
    if (g_Library == nullptr)
        return;
    FT_Done_Library(g_Library);
    if (g_LibraryMemory != nullptr)
        FreeWithLabel(g_LibraryMemory, kMemFont);
    g_LibraryMemory = nullptr;
    g_Library = nullptr;
}

FT_LibraryRec_* GetFontLibrary() { return g_Library; }

void InitializeFontEngine()
{
    CreateSystemFontTables();
    if (CreateFontLibrary(&g_Library) != 0)
        ErrorString("Could not initialize FreeType");
    g_LibraryInitialized = true;
}

void CleanupFontEngine()
{
    ReleaseGlyphConversionBitmap();
    if (g_LibraryInitialized)
        DestroyFontLibrary();
    g_LibraryInitialized = false;
    DestroySystemFontMap();
    DestroySystemFontTables();
}

FontFaceHandle OpenFontFaceFromFile(const std::string& path, int32_t faceIndex)
{
    if (g_Library == nullptr)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(g_Library, path.c_str(), faceIndex, &face) != 0)
        return nullptr;
    return face;
}

FontFaceHandle OpenFontFaceFromMemory(const void* bytes, size_t size, int32_t faceIndex)
{
    if (g_Library == nullptr || bytes == nullptr || size == 0 || size > size_t(0x7FFFFFFF))
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(g_Library, static_cast<const FT_Byte*>(bytes), static_cast<FT_Long>(size), faceIndex,
                           &face) != 0)
        return nullptr;
    return face;
}

void CloseFontFace(FontFaceHandle face)
{
    if (face != nullptr && g_Library != nullptr)
        FT_Done_Face(face);
}

uint32_t FontStyleOfFace(FontFaceHandle face)
{
    if (face == nullptr)
        return 0;
    uint32_t style = 0;
    if ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0)
        style |= 1;
    if ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0)
        style |= 2;
    return style;
}

uint32_t FaceGlyphIndex(FontFaceHandle face, uint32_t c)
{
    return face != nullptr ? FT_Get_Char_Index(face, c) : 0;
}
