#pragma once
// The demo level "Sprite Demo" (opened with --level "Sprite Demo"): the sprite toolkit's sprite demonstrations in one
// scene under an orthographic camera of half height 5 over a deep-sea blue. The animation panel (an immediate-mode
// column on the left) plays the seven clips of the fish at the lower right, chains the wiggle to the splash and pops
// up the splash's frame event text above the fish. The fish's collection names a variant of its own in gold: the
// toolkit settings' resource table (in the main data) leads its key to a holder of that variant, so the fish draws
// gold where its own atlas is grey. Along the bottom three buttons spin the violet spinner forward, backward or not
// at all, and a fourth reloads the level. On the right a tap on empty water moves the diver (with its two tumbling
// bubbles) between two places; a tap on the rock below does nothing. The run-time sprite panel (right half, top)
// cuts sprites from a generated 512 x 256 sea picture or builds a collection from a packer sheet and its text (a
// hull, a sail, a pressed button and a flag). "Sprite Demo Report" (SampleSpriteDemoReport) logs which collection
// the fish draws from, the pop-up's showing and hiding, and each sprite the panel makes. Local IDs 500 to 503 (the
// toolkit's collection, sprite, font and text mesh scripts) and 8550 to 8899 of its own level; the main data's
// share (settings, holder, gold variant and the level's font) takes 8500 to 8549.
#include <cstdint>
#include <string>

#include "Game/Sample/SampleSpriteDemoLayout.h"

class ObjectBodyWriter;
class SerializedFileWriter;

namespace samplespritedemo
{
// The main data's toolkit font (its behaviour), which the demo levels' labels use.
constexpr int32_t kMainDataFontLocalID = 8514;

bool WriteSpriteDemoLevel(const std::string& path);
// The main data's objects, local IDs 8500 to 8549 (after every other object of the demo bundle's main data);
// false when a picture or the font cannot be made.
bool AddSpriteDemoMainData(SerializedFileWriter& file, const std::string& fontFile);
// The resources' entries of those objects: the toolkit's settings and the variant's holder.
int32_t SpriteDemoResourceCount();
void AddSpriteDemoResources(ObjectBodyWriter& body);
} // namespace samplespritedemo
