/*
 * Turns the window size and a few image sizes into pixel positions for the view, measured from the
 * centre, the edges or a seventh of the height. The sums are done in doubles and pass through one
 * rounding helper, so an offset larger than the window ends at 0 instead of wrapping round as an
 * unsigned value.
 */
#include "view/ViewLayout.h"

namespace
{
uint32_t Whole(double value)
{
	return value <= 0.0 ? 0u : static_cast<uint32_t>(value);
}
}

ViewLayout ComputeViewLayout(uint32_t width, uint32_t height, const LayoutImageSizes& images)
{
	const double w = width;
	const double h = height;
	const uint32_t seventh = Whole(h / 7.0);
	ViewLayout layout;
	layout.m_uiCentreX = Whole(w / 2.0);
	layout.m_uiCentreY = Whole(h / 2.0);
	layout.m_uiStageLineY = layout.m_uiCentreY + 20;
	layout.m_uiProgressBarTop = layout.m_uiCentreY + 60;
	layout.m_uiProgressBarBottom = layout.m_uiCentreY + 80;
	// Rounded only at the end: a height of 600 gives 514, while six times the rounded seventh, 85,
	// would give 510.
	layout.m_uiTipLineY = Whole(h / 7.0 * 6.0);

	layout.m_uiGameOverTop = seventh;
	layout.m_uiGameOverLines[0] = seventh + 40;
	layout.m_uiGameOverLines[1] = seventh + 80;
	const uint32_t rowOffsets[5] = {140, 160, 320, 380, 440};
	for (uint32_t i = 0; i < 5; ++i)
		layout.m_uiStatisticsRows[i] = seventh + rowOffsets[i];
	const int columnOffsets[5] = {-100, 50, 120, 190, 250};
	// A width of 800 puts the first column at 300; at 150 the centre is 75 and the column stops at
	// 0.
	for (uint32_t i = 0; i < 5; ++i)
		layout.m_uiStatisticsColumns[i] = Whole(static_cast<double>(layout.m_uiCentreX) + columnOffsets[i]);

	layout.m_uiHudTopButtonsX = Whole(static_cast<double>(layout.m_uiCentreX) - Whole(images.uiTopButtonsWidth / 2.0));
	layout.m_uiHudResourcesX = Whole(w - 369.0);
	layout.m_uiHudResourcesY = Whole(h - 69.0);
	layout.m_uiHudUnitButtonsX = 190;
	layout.m_uiHudUnitButtonsY = Whole(h - 64.0);
	layout.m_uiHudBuildCardsY = Whole((h - 83.0) / 2.0);

	layout.m_uiMutationDialogX = Whole((w - images.uiMutationWidth) / 2.0);
	layout.m_uiMutationDialogY = Whole((h - images.uiMutationHeight) / 2.0);
	layout.m_uiStatisticsDialogX = Whole((w - images.uiStatisticsWidth) / 2.0);
	layout.m_uiStatisticsDialogY = Whole((h - images.uiStatisticsHeight) / 2.0);

	layout.m_uiEventLogX = Whole((w - 550.0) / 2.0);
	layout.m_uiEventLogY = Whole(h - 90.0);
	return layout;
}
