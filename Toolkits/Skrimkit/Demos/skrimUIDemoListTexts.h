#pragma once
// The texts and child names of the list demonstrations' items.
namespace Skrimkit::listdemo
{
inline constexpr const char* kFirstWords[10] = {"Amber", "Brisk", "Coral", "Dusky", "Eager",
                                                "Frosty", "Golden", "Hidden", "Ivory", "Jolly"};
inline constexpr const char* kSecondWords[28] = {
    "Anchor", "Barnacle", "Cod",     "Dolphin", "Eel",     "Flounder", "Grouper", "Haddock", "Inlet",  "Jellyfish",
    "Kelp",   "Lobster",  "Marlin",  "Net",     "Octopus", "Pike",     "Quay",    "Reef",    "Salmon", "Tuna",
    "Urchin", "Voyage",   "Whale",   "Wrasse",  "Yellowtail", "Zander", "Bream",  "Perch"};
inline constexpr const char* kNameSeparator = " ";
// The entry name: {0} the index, {1} a first word, {2} a second word.
inline constexpr const char* kEntryNameFormat = "{0}. {1} {2}";
inline constexpr const char* kCountPrefix = "Entries: ";
inline constexpr const char* kItemNumberPrefixA = "Weight ";
inline constexpr const char* kItemNumberPrefixB = "Price ";
inline constexpr const char* kEntryNumberPrefixA = "Caught ";
inline constexpr const char* kEntryNumberPrefixB = "Of ";
inline constexpr const char* kNameChild = "Name";
inline constexpr const char* kItemNumberChildA = "NumberA";
inline constexpr const char* kItemNumberChildB = "NumberB";
inline constexpr const char* kSpriteChild = "Swatch";
inline constexpr const char* kEntryNumberChildA = "CountA";
inline constexpr const char* kEntryNumberChildB = "CountB";
} // namespace Skrimkit::listdemo
