#pragma once
// The settings panel's child names, shared by the panel, its prefab writer and its tests.
namespace SettingsLayout
{
inline constexpr char kMusicSlider[] = "Music";
inline constexpr char kSoundSlider[] = "Sound";
inline constexpr char kChatBlockToggle[] = "ChatBlock";
inline constexpr char kMuteToggle[] = "Mute";
inline constexpr char kCloseButton1[] = "CloseButton";
inline constexpr char kCloseButton2[] = "DoneButton";
} // namespace SettingsLayout
