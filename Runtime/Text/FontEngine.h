#pragma once
// The one FreeType library of the engine, created over the engine allocator (font label, 16-byte alignment)
// when the Font class initialises, and the face helpers the font code shares.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Text/FontFaceKey.h"

struct FT_LibraryRec_;

// The Font class's init and clean-up callbacks: system font tables and the library.
void InitializeFontEngine();
void CleanupFontEngine();

// 0 with the new library, or FreeType's error code (7 when the memory record cannot be allocated).
int CreateFontLibrary(FT_LibraryRec_** library);
void DestroyFontLibrary();
// Null when the library could not be created (every face lookup then finds nothing).
FT_LibraryRec_* GetFontLibrary();

// Null on failure; nothing is logged.
FontFaceHandle OpenFontFaceFromFile(const std::string& path, int32_t faceIndex);
// The bytes are read in place: they must outlive the face.
FontFaceHandle OpenFontFaceFromMemory(const void* bytes, size_t size, int32_t faceIndex);
void CloseFontFace(FontFaceHandle face);
// FontStyle bits of the face's style flags: bold (2) → 1, italic (1) → 2.
uint32_t FontStyleOfFace(FontFaceHandle face);
// The face's glyph index of c; 0 when it has none (or there is no face).
uint32_t FaceGlyphIndex(FontFaceHandle face, uint32_t c);

// The conversion bitmap the glyph renderer shares; released by the clean-up.
void ReleaseGlyphConversionBitmap();
