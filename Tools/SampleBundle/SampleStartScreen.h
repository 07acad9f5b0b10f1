#pragma once
// The start screen's sample content: the account and web-page panel prefabs (inactive templates listed among
// the panel resources, on the sample atlas and bitmap font), and the sign-in level's screen: a UI root with its
// event camera on a solid clear, the panel container, and the sign-in panel under it with its fields and its
// four buttons, whose click lists call the panel's actions; and an object giving the level a sound manager.
#include <cstdint>

#include "Game/Panels/StartScreenLayout.h"

class SerializedFileWriter;

namespace samplestartscreen
{
// Local IDs 780..819 of the main data: the account panel's prefab, the web-page panel's, then the script
// assets of the sign-in panel, of the level's sound-manager giver and of the input field.
constexpr int32_t kAccountPanelLocalID = 780;
constexpr int32_t kWebViewPanelLocalID = 814;
constexpr int32_t kSignInScriptLocalID = 817;
constexpr int32_t kSoundsScriptLocalID = 818;
constexpr int32_t kInputScriptLocalID = 819;
// Local ID 1995 of the boot bundle's main data, after its sounds: the sign-in level's language chooser script.
constexpr int32_t kLanguageChooserScriptLocalID = 1995;
// Local IDs 914..916: the web-page panel's "Content", the rectangle its page is framed in; they sort after the
// objects of every bundle's level part, so they are written last (AddWebViewContent).
constexpr int32_t kWebViewContentLocalID = 914;

// The sign-in level's clear colour.
constexpr float kSignInClearColor[3] = {0.15f, 0.1f, 0.2f};
// The sign-in panel in screen pixels about the screen's centre (y up): its backdrop, under a tint of the
// sample atlas's "Button"; its two fields and their width; its buttons' centres and sizes, each under its tint.
constexpr int32_t kSignInWidth = 560;
constexpr int32_t kSignInHeight = 700;  // inside a landscape screen's 750 pixels too
constexpr float kSignInTint[3] = {0.4f, 0.6f, 0.5f};
constexpr int32_t kFieldWidth = 440;
constexpr int32_t kFieldHeight = 64;
constexpr int32_t kNameFieldY = 200;
constexpr int32_t kPasswordFieldY = 90;
// Each field's caption, centred this far above the field's middle.
constexpr int32_t kFieldCaptionAbove = 50;
struct SignInButton
{
    const char* name;
    const char* method;
    const char* text;
    int32_t x, y, width, height;
    float tint[3];
};
// The web-page button has no click list: the panel binds it when it starts.
constexpr SignInButton kSignInButtons[] = {
    {"LoginButton", "OnLoginClick", "Sign in", 0, 0, 440, 72, {1.0f, 1.0f, 1.0f}},
    {"QuickStartButton", "OnQuickStartClick", "Quick start", 0, -100, 440, 72, {1.0f, 0.8f, 0.5f}},
    {"AccountButton", "OnAccountClick", "Account", -115, -220, 210, 72, {0.7f, 1.0f, 0.7f}},
    {"WebPageButton", "", "Web page", 115, -220, 210, 72, {0.8f, 0.8f, 1.0f}},
};
// The account panel's backdrop and tint, and its code and submit buttons.
constexpr int32_t kAccountWidth = 600;
constexpr int32_t kAccountHeight = 700;
constexpr float kAccountTint[3] = {0.6f, 0.5f, 0.7f};
// The account panel's three fields about its centre: each a tap target of its size, with a label that shows the
// hint or the typed text. Their labels and colliders (four local IDs a field) do not fit among the panel's own
// local IDs: they are the main data's 917..928, written after the web-page panel's content.
struct AccountField
{
    const char* name;
    int32_t localOffset; // from kAccountPanelLocalID
    int32_t partsOffset; // from kAccountInputPartsLocalID
    float x, y;
    int32_t width;
};
constexpr int32_t kAccountInputPartsLocalID = 917;
constexpr AccountField kAccountFields[] = {
    {AccountPanelLayout::kPhoneInput, 13, 0, 0.0f, 170.0f, 440},
    {AccountPanelLayout::kPasswordInput, 16, 4, 0.0f, 80.0f, 440},
    {AccountPanelLayout::kCodeInput, 19, 8, -100.0f, -10.0f, 200},
};

// The web-page panel's content rectangle about the screen's centre, under a tint of the sample atlas's "Button":
// over the whole sign-in panel, so its opening shows.
constexpr int32_t kWebContentWidth = 640;
constexpr int32_t kWebContentHeight = 720;
constexpr float kWebContentTint[3] = {1.0f, 0.55f, 0.3f};

// The two prefabs and the input field's script asset (780..819), on the atlas and bitmap font at those IDs.
void AddStartScreenPrefabs(SerializedFileWriter& file, int32_t atlasLocalID, int32_t bitmapFontLocalID);
// The web-page panel's content child (914..916), on the atlas at that ID; after every other object below 917.
void AddWebViewContent(SerializedFileWriter& file, int32_t atlasLocalID);
// The account panel's fields' labels and colliders (917..928), on the bitmap font at that ID; right after the
// web-page panel's content.
void AddAccountInputParts(SerializedFileWriter& file, int32_t bitmapFontLocalID);
// The account panel's captions (kAccountCaptionsLocalID .. + 17): its fields' names, the code button's hint and the
// submit and close buttons' texts, on the bitmap font at that ID; the last objects of the main data.
constexpr int32_t kAccountCaptionsLocalID = 30000;
void AddAccountCaptions(SerializedFileWriter& file, int32_t bitmapFontLocalID);
// The sign-in level's screen from the level file's local ID 10, its assets in the main data (the external
// file at mainDataFile).
void AddSignInScreen(SerializedFileWriter& file, int32_t mainDataFile);
// The language chooser's script asset (kLanguageChooserScriptLocalID), written after the boot bundle's sounds.
void AddLanguageChooserScript(SerializedFileWriter& file);
} // namespace samplestartscreen
