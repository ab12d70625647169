#pragma once
#include <cstdint>

#include "world/Mutations.h"

// The parts of the three dialogs that a click can choose, relative to the
// dialog's corner (the corner the screen's layout centres the dialog's image
// on). Drawing and hit-testing both read these. The pointer tests are
// unsigned, as the pointer position is; a pointer left of or above a corner
// is far away from every part.

// A box from (left, top) up to but not including (right, bottom).
struct DialogRect
{
	int32_t iLeft = 0;
	int32_t iTop = 0;
	int32_t iRight = 0;
	int32_t iBottom = 0;
};

// ---- mutation dialog --------------------------------------------------------------
// Three option cards of 300 x 400 side by side, 10 pixels apart.
constexpr uint32_t kMutationCardCount = 3;
constexpr uint32_t kMutationCardWidth = 300;
constexpr uint32_t kMutationCardHeight = 400;
constexpr uint32_t kMutationCardY = 50;
constexpr uint32_t kMutationCardX[kMutationCardCount] = {17, 327, 637};
constexpr EMutation kMutationCardKinds[kMutationCardCount] = {eMutationScout, eMutationWarrior, eMutationEngineer};

DialogRect GetMutationCardRect(uint32_t cornerX, uint32_t cornerY, uint32_t card);

// The kind whose card the pointer is over, eMutationNone for none. A card
// takes the points strictly inside its edges and the gap to its right, so a
// point on any card's left edge, on the right edge of the last card or on
// the top or bottom edge chooses none.
EMutation HitTestMutationCards(uint32_t cornerX, uint32_t cornerY, uint32_t x, uint32_t y);

// ---- equipment dialog -----------------------------------------------------------
// Weapon buttons of 128 x 50, four a row, 138 and 60 pixels apart; the
// pointer test knows five rows, of which the fifth holds no weapon.
constexpr uint32_t kEquipButtonWidth = 128;
constexpr uint32_t kEquipButtonHeight = 50;
constexpr uint32_t kEquipButtonColumns = 4;
constexpr uint32_t kEquipButtonPositions = 20;

// The button of grid position i, counted from 0.
DialogRect GetEquipButtonRect(uint32_t cornerX, uint32_t cornerY, uint32_t position);

// The 1-based grid position under the pointer, 1 to 20; 0 for none.
uint32_t HitTestEquipButtons(uint32_t cornerX, uint32_t cornerY, uint32_t x, uint32_t y);

// ---- unit statistics dialog --------------------------------------------------------
constexpr int32_t kChangeWeaponButtonX = 707;
constexpr int32_t kChangeWeaponButtonY = 430;
constexpr int32_t kChangeWeaponButtonWidth = 176;
constexpr int32_t kChangeWeaponButtonHeight = 32;

DialogRect GetChangeWeaponButtonRect(uint32_t cornerX, uint32_t cornerY);
bool IsOnChangeWeaponButton(uint32_t cornerX, uint32_t cornerY, uint32_t x, uint32_t y);
