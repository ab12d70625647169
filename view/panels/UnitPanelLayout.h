#pragma once
#include <cstddef>
#include <cstdint>

// Where the unit panels at the bottom left of the display put their parts,
// and which part a pointer position falls on. The drawing and the click
// routing both read these, so what is drawn is what a click acts on. H is the
// display height; every range of the click zones excludes both its ends.

// The action buttons, left to right; each is 60 x 64 pixels from
// x = 190 + 60 k, y = H - 64.
enum EUnitPanelButton : uint32_t
{
	eUnitPanelButtonNone = 0,
	eUnitPanelButtonStatistics = 1, // also the whole information bar of the panel
	eUnitPanelButtonRegenerate = 2,
	eUnitPanelButtonMine = 3,
	eUnitPanelButtonBuild = 4,
	eUnitPanelButtonMutate = 5, // only on the single-unit panel of a worker
};

constexpr uint32_t kUnitPanelButtonsX = 190;
constexpr uint32_t kUnitPanelButtonStep = 60;
constexpr uint32_t kUnitPanelButtonsFromBottom = 64;
constexpr uint32_t kUnitPanelButtonCount = 5;

// What of the selection the panels show.
struct UnitPanelSelection
{
	size_t uiCount = 0;
	bool bCanMine = false;
	bool bCanBuild = false;
	bool bCurrentIsWorker = false;
};

// The k-th button (0 to 4) by its left edge.
constexpr uint32_t GetUnitPanelButtonX(uint32_t k)
{
	return kUnitPanelButtonsX + kUnitPanelButtonStep * k;
}

// The button shown in place k; none where the place stays empty.
EUnitPanelButton GetUnitPanelButton(uint32_t k, const UnitPanelSelection& selection);

// The shown button under the pointer: the buttons' zones of the HUD (x
// between the button's edges, y below the top of the buttons) and the
// information bar (x between 6 and 184), which opens the statistics. None
// for an empty selection and for a place whose button is not shown, so a
// zone acts only where its button is drawn.
EUnitPanelButton HitTestUnitPanelButtons(const UnitPanelSelection& selection, uint32_t screenHeight, uint32_t x,
                                         uint32_t y);

// ---- group panel ---------------------------------------------------------------
// Two or more selected units show the group panel: one row of four slots
// for up to four units, two rows for more.
constexpr uint32_t kGroupPanelSlotCount = 8;
constexpr uint32_t kGroupPanelRight = 182;

// The height the panel reaches above the bottom of the display: 96 with one
// row, 134 with two.
constexpr uint32_t GetGroupPanelDepth(size_t count)
{
	return count > 4 ? 134 : 96;
}

// The top of the panel's frame, H - 96 or H - 134 (signed: a display lower
// than the panel puts it above the top edge).
constexpr int32_t GetGroupPanelTop(size_t count, uint32_t screenHeight)
{
	return static_cast<int32_t>(screenHeight) - static_cast<int32_t>(GetGroupPanelDepth(count));
}

// Slot 1 to 8: its left edge and its top, slots 1 to 4 in the first row.
constexpr int32_t GetGroupSlotX(uint32_t slot)
{
	return 5 + 42 * static_cast<int32_t>((slot - 1) % 4);
}
constexpr int32_t GetGroupSlotY(int32_t panelTop, uint32_t slot)
{
	return panelTop + (slot <= 4 ? 58 : 96);
}

enum EGroupPanelZone : uint32_t
{
	eGroupPanelOutside = 0,    // not on the panel: the click goes on to the HUD and the world
	eGroupPanelStatistics = 1, // the information bar along its top
	eGroupPanelSlot = 2,       // the slot of a selected unit
	eGroupPanelInert = 3,      // any other point of the panel, empty slots among them
};

struct GroupPanelHit
{
	EGroupPanelZone eZone = eGroupPanelOutside;
	uint32_t uiSlot = 0; // 1 to the number of selected units, for eGroupPanelSlot
};

// Outside for a selection of fewer than two units.
GroupPanelHit HitTestGroupPanel(size_t count, uint32_t screenHeight, uint32_t x, uint32_t y);
