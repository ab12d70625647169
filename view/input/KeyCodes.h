/*
 * Names the key numbers that the press commands and KeyUp both switch on, so a modifier's release
 * clears the flag its press set.
 */
#pragma once

// The keys the game screen knows, by Allegro's key codes.
namespace GameKeys
{
constexpr int kA = 1;
constexpr int kB = 2;
constexpr int kD = 4;
constexpr int kG = 7;
constexpr int kH = 8;
constexpr int kM = 13;
constexpr int kN = 14;
constexpr int kS = 19;
constexpr int kW = 23;
constexpr int kX = 24;
constexpr int kZ = 26;
// The digits must stay consecutive up to k9: HandleKeyDown subtracts k0 to get the group number,
// so code 30 gives group 3.
constexpr int k0 = 27;
constexpr int k9 = 36;
constexpr int kF5 = 51;
constexpr int kEscape = 59;
constexpr int kMinus = 61;
constexpr int kEquals = 62;
constexpr int kTab = 64;
constexpr int kEnter = 67;
constexpr int kSpace = 75;
constexpr int kPadMinus = 88;
constexpr int kPadPlus = 89;
constexpr int kLeftShift = 215;
constexpr int kRightShift = 216;
constexpr int kLeftCtrl = 217;
constexpr int kAlt = 219;
}
