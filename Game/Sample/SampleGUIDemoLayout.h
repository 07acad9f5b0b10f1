#pragma once
// Where the "GUI Demo" level's immediate-mode controls sit on its 480 x 320 screen (GUI pixels from the top left):
// a band below the panel, clear of the screen GUI, with the count label, the "Add" and "Hold" buttons and a
// horizontal slider from 0 to 100; left of the panel two text fields over a scroll view of 20 labels, and right
// of it the laid-out window "Settings".
namespace sampleguicontrols
{
struct Area
{
    float x, y, width, height;
};
constexpr Area kBox{76.0f, 214.0f, 400.0f, 102.0f};
constexpr Area kCountLabel{88.0f, 222.0f, 150.0f, 24.0f};
constexpr Area kAddButton{88.0f, 252.0f, 80.0f, 30.0f};
constexpr Area kHoldButton{180.0f, 252.0f, 80.0f, 30.0f};
constexpr Area kSlider{272.0f, 261.0f, 190.0f, 12.0f};
constexpr float kSliderStart = 0.0f, kSliderEnd = 100.0f;
constexpr Area kFirstField{4.0f, 40.0f, 132.0f, 24.0f};
constexpr Area kSecondField{4.0f, 70.0f, 132.0f, 24.0f};
constexpr Area kScrollArea{4.0f, 100.0f, 132.0f, 108.0f};
constexpr int kScrollLabels = 20;
constexpr Area kSettingsWindow{350.0f, 36.0f, 126.0f, 96.0f};
constexpr int kSettingsWindowID = 7;
constexpr float kWindowTitleHeight = 18.0f;
} // namespace sampleguicontrols
