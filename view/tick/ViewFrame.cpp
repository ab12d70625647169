// One frame of the game screen, its passes in their fixed order.
#include "engine/KelvraEngine.h"
#include "view/IsometricView.h"

namespace
{
// The power core's alert marker shows this long after its last hit.
constexpr uint32_t kCoreHitAlertTicks = 32;

uint32_t CeilDiv(uint32_t value, uint32_t divisor)
{
	// Rounds up so that a partly visible cell counts: 1366 pixels in cells of 16 give 1381 / 16 =
	// 86, not 85. The divisor must not be 0.
	return (value + divisor - 1) / divisor;
}
}

void CIsometricView::Render(CKelvraEngine*)
{
	// Checked before the world is looked at: during a save or a load this frame reads neither the
	// rules nor the units.
	if (m_bSaving)
	{
		DrawSavingScreen();
		return;
	}
	if (!IsWorldReady() || !IsWorldSetUp())
	{
		DrawLoadingScreen();
		return;
	}
	if (CKelvraEngine* pEngine = GetDrawingEngine())
		pEngine->ClearScreen(kColourBlack);

	const std::vector<EntityPos> busyUnits = m_EntityManager.GetBusyPlayerUnitPositions();
	// The player's mini power cores that enemies are mining, in the order the
	// rules object raised their alerts.
	std::vector<EntityPos> attackedMiniCores;
	for (const CoreAttackAlert& alert : m_GameLogic.GetCoreAttackAlerts())
		attackedMiniCores.push_back(alert.m_pos);
	std::vector<EntityPos> hitCore;
	// The marker shows for tick counts 0 to 31. The list is checked first so that the position is
	// asked for only while a core exists.
	if (m_GameLogic.GetTicksSinceCoreHit() < kCoreHitAlertTicks && !m_GameLogic.GetPlayerPowerCores().empty())
	{
		EntityPos core = m_GameLogic.GetPlayerPowerCorePos();
		--core.z;
		hitCore.push_back(core);
	}

	// Signed, because the map view can begin left of or above the world: with c = 15 and a = 120
	// its first column is 15 - 60 = -45.
	int64_t firstColumn = m_uiViewColumn;
	int64_t firstRow = m_uiViewRow;
	int64_t lastColumn = firstColumn + m_uiVisibleColumns;
	int64_t lastRow = firstRow + m_uiVisibleRows;
	uint32_t cellWidth = 64;
	uint32_t cellHeight = 16;
	if (!m_bShowMapView)
	{
		DrawWorld();
		if (!m_GameLogic.GetSensorPlatforms().empty())
			DrawMinimap();
	}
	else
	{
		DrawMapView(0, 0, m_uiScreenWidth, m_uiScreenHeight);
		// The map view keeps the middle of the world view but has cells of 16 by 8 pixels, so the
		// alerts need a wider range around the same centre.
		const int64_t c = m_uiViewColumn + m_uiVisibleColumns / 2;
		const int64_t r = m_uiViewRow + m_uiVisibleRows / 2;
		const int64_t a = CeilDiv(m_uiScreenWidth, 16);
		const int64_t b = CeilDiv(m_uiScreenHeight, 8);
		firstColumn = c - a / 2;
		firstRow = r - b / 2;
		lastColumn = firstColumn + a;
		lastRow = firstRow + b;
		cellWidth = 16;
		cellHeight = 8;
	}
	DrawOffscreenAlerts(0, busyUnits, firstColumn, firstRow, lastColumn, lastRow, cellWidth, cellHeight);
	DrawOffscreenAlerts(1, attackedMiniCores, firstColumn, firstRow, lastColumn, lastRow, cellWidth, cellHeight);
	DrawOffscreenAlerts(2, hitCore, firstColumn, firstRow, lastColumn, lastRow, cellWidth, cellHeight);

	DrawHoverInformationPanel();
	DrawHud();

	// The first frame that finds the core gone starts the loss sequence.
	if (m_GameLogic.CheckPlayerPowerCoreDestroyed())
	{
		// While blasts are still queued the world stays visible; the game over screen waits for
		// the last one. Either way the dialogs and the event log are skipped.
		if (m_GameLogic.GetQueuedExplosions().empty())
			DrawGameOverScreen();
		return;
	}
	DrawMutationDialog();
	DrawUnitStatisticsDialog();
	DrawEquipmentDialog();
	DrawDragSelectionBox();
	DrawEventLog();
}

void CIsometricView::DrawMinimap()
{
	// On a 1920 by 1080 screen the panel starts at 1570, 761 and the map ends at 1011, leaving 69
	// pixels of panel below it. The casts keep the subtraction signed on a small screen.
	if (CKelvraEngine* pEngine = GetDrawingEngine())
		pEngine->DrawRectangle(static_cast<int>(m_uiScreenWidth) - 350, static_cast<int>(m_uiScreenHeight) - 319,
		                       static_cast<int>(m_uiScreenWidth), static_cast<int>(m_uiScreenHeight), 0, true,
		                       ColourRGB{39, 39, 39}, 90);
	DrawMapView(static_cast<int>(m_uiScreenWidth) - 350, static_cast<int>(m_uiScreenHeight) - 319, 350, 250);
}
