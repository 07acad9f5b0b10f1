#pragma once
// The message box's prefab name and child paths, shared by the box and the tool that writes its prefab.

namespace MessageBoxParts
{
inline constexpr char kPrefabName[] = "MessageBox";
inline constexpr char kBackground[] = "Background";
inline constexpr char kTextLabel[] = "Text";
inline constexpr char kOkButton[] = "OkButton";
inline constexpr char kOkButtonLabel[] = "OkButton/Label";
inline constexpr char kQuitButton[] = "QuitButton";
inline constexpr char kQuitButtonLabel[] = "QuitButton/Label";
// The decoration around a decorated text.
inline constexpr char kDecorationPrefix[] = "- ";
inline constexpr char kDecorationSuffix[] = " -";
} // namespace MessageBoxParts
