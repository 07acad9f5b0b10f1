#pragma once
// The account bind panel's and the two-field form panel's child names, shared by the panels, their prefab writer
// and their tests.
namespace AccountFormsLayout
{
namespace bind
{
inline constexpr char kCaption[] = "Caption";
inline constexpr char kNameInput[] = "NameInput";
inline constexpr char kPasswordInput[] = "PasswordInput";
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kSubmitButton[] = "SubmitButton";
inline constexpr char kAccountButton[] = "AccountButton";
} // namespace bind
namespace form
{
inline constexpr char kCaption[] = "Caption";
inline constexpr char kFirstInput[] = "FirstInput";
inline constexpr char kSecondInput[] = "Fields/SecondInput";
inline constexpr char kCloseButton1[] = "CloseButton";
inline constexpr char kCloseButton2[] = "CancelButton";
inline constexpr char kSubmitButton[] = "SubmitButton";
} // namespace form
} // namespace AccountFormsLayout
