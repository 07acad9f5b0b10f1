#pragma once
// Loading the resource images that sit beside a serialized file ("<file>.resG", ".res" and ".resS").
#include <string>

#include "Runtime/Serialize/ResourceImage.h"

// Suffixes of the three kinds, in kind order; the last kind is streamed.
extern const char* const kResourceImageSuffixes[kResourceImageKindCount];

// A streamed image keeps its path and the file's length (so offsets read later can be checked); any other
// image holds the whole file. A file that cannot be read completely logs "Resource image couldn't be loaded
// completely" and keeps its zero-filled buffer.
ResourceImage* CreateResourceImage(const std::string& path, bool streamed);
void DestroyResourceImage(ResourceImage* image);

// Makes the images of every kind whose file exists beside realPath.
void LoadResourceImageGroup(const std::string& realPath, ResourceImageGroup& group);
void DestroyResourceImageGroup(ResourceImageGroup& group);
