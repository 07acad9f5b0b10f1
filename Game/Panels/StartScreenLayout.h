#pragma once
// The child names of the start screen's panels: their prefab sources (Tools/SampleBundle) and their code
// read the same table. Plain constants, no script types, so the tools can include it.
namespace LoginPanelLayout
{
inline constexpr char kPrefabName[] = "LoginPanel";
inline constexpr char kBackground[] = "Background";
inline constexpr char kNameInput[] = "NameInput";
inline constexpr char kPasswordInput[] = "PasswordInput";
inline constexpr char kLoginButton[] = "LoginButton";
inline constexpr char kQuickStartButton[] = "QuickStartButton";
inline constexpr char kAccountButton[] = "AccountButton";
inline constexpr char kWebPageButton[] = "WebPageButton";
} // namespace LoginPanelLayout

namespace AccountPanelLayout
{
inline constexpr char kPrefabName[] = "AccountPanel";
inline constexpr char kBackground[] = "Background";
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kCaption[] = "Caption";
inline constexpr char kPhoneInput[] = "PhoneInput";
inline constexpr char kPasswordInput[] = "PasswordInput";
inline constexpr char kCodeInput[] = "CodeInput";
inline constexpr char kCodeButton[] = "CodeButton";
// Under the code button.
inline constexpr char kCountdownLabel[] = "Label";
inline constexpr char kSubmitButton[] = "SubmitButton";
} // namespace AccountPanelLayout

namespace WebViewPanelLayout
{
inline constexpr char kPrefabName[] = "WebViewPanel";
inline constexpr char kContent[] = "Content";
} // namespace WebViewPanelLayout
