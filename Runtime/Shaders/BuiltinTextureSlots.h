#pragma once
// The shader system's side of the built-in textures: its 14 built-in named texture environments and the default
// texture of each dimension, pointed at the textures the texture module makes.

// Makes the built-in textures once the device exists and fills the named slots and the default-texture slot; a
// second call does nothing. Graphics start-up runs it.
void InitializeBuiltinTextureSlots();
// Points the named texture environments at the built-in textures and stores their texel sizes in the built-in
// vectors 85-96, 99 and 100.
void InstallBuiltinNamedTextures();
