#pragma once
#include "engine/ColourRGB.h"

// The colours of the panels and dialogs.
namespace PanelColours
{
inline constexpr ColourRGB kBlue{50, 151, 255};       // names, labels, affordable amounts
inline constexpr ColourRGB kPaleBlue{157, 198, 241};  // values, class names, highlights
inline constexpr ColourRGB kRed{255, 0, 0};           // health, unaffordable amounts
inline constexpr ColourRGB kLightRed{255, 119, 119};  // too heavy, hostile, warnings
inline constexpr ColourRGB kNavy{17, 49, 82};         // the empty part of a bar
inline constexpr ColourRGB kAmber{217, 159, 3};       // energy in the information bar
inline constexpr ColourRGB kOrange{244, 164, 96};     // energy in a group slot, shots
inline constexpr ColourRGB kNearWhite{238, 238, 238}; // outlines and labels
inline constexpr ColourRGB kGrey{127, 127, 127};
inline constexpr ColourRGB kWhite{255, 255, 255};
inline constexpr ColourRGB kBlack{0, 0, 0};
}
