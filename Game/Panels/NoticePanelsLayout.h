#pragma once
#include <cstdint>
// The child names of the update dialog and the three notice panels, shared by the panels, their sample writer and
// their tests.
namespace NoticePanelsLayout
{
namespace update
{
inline constexpr char kText[] = "Text";
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kDownloadButton[] = "DownloadButton";
inline constexpr int32_t kTextRow = 1508;
} // namespace update
namespace reconnect
{
inline constexpr char kText[] = "Text";
inline constexpr int32_t kTextRow = 1504;
} // namespace reconnect
namespace twobutton
{
inline constexpr char kCloseButton1[] = "CloseButton";
inline constexpr char kCloseButton2[] = "CancelButton";
inline constexpr char kFirstButton[] = "FirstButton";
inline constexpr char kSecondButton[] = "SecondButton";
} // namespace twobutton
} // namespace NoticePanelsLayout
