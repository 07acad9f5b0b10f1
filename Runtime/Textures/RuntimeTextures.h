#pragma once
// Textures made at run time (downloads, fonts, terrain, script calls) and the native side of the script
// calls on 2D textures.
#include <cstdint>
#include <string>

#include "Runtime/Memory/MemoryLabels.h"
#include "Runtime/Textures/TextureFormat.h"

class Texture2D;

// A new Texture2D under the label with a new instance ID, reset and passed through its after-load with the
// mode (callers pass 4). It is not yet sized.
Texture2D* CreateRuntimeTexture2D(int32_t loadMode, MemLabelId label);

// Texture2D.Internal_Create: a new texture of that shape (one image; a native texture is adopted when given),
// colour space 1 unless linear, after-load mode 4. Null after destroying the object when the shape is refused;
// the binding then raises kTextureCreateFailedMessage.
Texture2D* InternalCreateTexture2D(int width, int height, TextureFormat format, bool mipMap, bool linear,
                                   uint64_t nativeTexture);
extern const char* const kTextureCreateFailedMessage;

// The pixel calls of scripts first check readability: false and the message to raise when the texture is not
// readable.
bool CheckScriptPixelAccess(const Texture2D& texture, std::string& message);
