#pragma once
#include <cstdint>

// Where the game screen puts its texts, HUD parts and dialogs on a display of
// width W and height H. Halves and other divisions are taken in floating
// point and truncated; a position that would fall left of or above the
// display's edge is 0.
struct ViewLayout
{
	uint32_t m_uiCentreX = 0;
	uint32_t m_uiCentreY = 0;
	// Progress screens.
	uint32_t m_uiStageLineY = 0;
	uint32_t m_uiProgressBarTop = 0;
	uint32_t m_uiProgressBarBottom = 0;
	uint32_t m_uiTipLineY = 0;
	// Game-over screen and its statistics table.
	uint32_t m_uiGameOverTop = 0;
	uint32_t m_uiGameOverLines[2] = {};
	uint32_t m_uiStatisticsRows[5] = {};
	uint32_t m_uiStatisticsRowStep = 20;
	uint32_t m_uiStatisticsColumns[5] = {};
	// HUD.
	uint32_t m_uiHudTopButtonsX = 0;
	uint32_t m_uiHudResourcesX = 0;
	uint32_t m_uiHudResourcesY = 0;
	uint32_t m_uiHudUnitButtonsX = 0;
	uint32_t m_uiHudUnitButtonsY = 0;
	uint32_t m_uiHudBuildCardsY = 0;
	// Dialogs, centred; the equipment dialog shares the statistics corner.
	uint32_t m_uiMutationDialogX = 0;
	uint32_t m_uiMutationDialogY = 0;
	uint32_t m_uiStatisticsDialogX = 0;
	uint32_t m_uiStatisticsDialogY = 0;
	// Event log strip: left edge and bottom.
	uint32_t m_uiEventLogX = 0;
	uint32_t m_uiEventLogY = 0;
};

// The sizes of the images the layout is measured from (0 when not loaded).
struct LayoutImageSizes
{
	uint32_t uiTopButtonsWidth = 0;
	uint32_t uiMutationWidth = 0;
	uint32_t uiMutationHeight = 0;
	uint32_t uiStatisticsWidth = 0;
	uint32_t uiStatisticsHeight = 0;
};

ViewLayout ComputeViewLayout(uint32_t width, uint32_t height, const LayoutImageSizes& images);

// Tiles are 64 pixels wide; rows are staggered 16 pixels apart.
constexpr uint32_t GetVisibleColumns(uint32_t width) { return (width >> 6) + 1; }
constexpr uint32_t GetVisibleRows(uint32_t height) { return height < 16 ? 1 : ((2 * height - 32) >> 5) + 1; }
