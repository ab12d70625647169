// The game-over screen: the darkened last scene, the score, the time
// survived and the player's statistics, then the way back to the title.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/KelvraLog.h"
#include "view/IsometricView.h"
#include "view/panels/GameOverTexts.h"
#include "view/panels/PanelColours.h"
#include "view/panels/TextFit.h"
#include "view/resources/GameResources.h"

namespace
{
// One resource line of the statistics table: its label and the two counters that DrawStatistics
// puts in columns 1 and 2.
struct StatisticsRow
{
	const char* pszLabel;
	EPlayerStat eGained;
	EPlayerStat eSpent;
};

// Not in the resource order: stone comes before ice.
constexpr StatisticsRow kResourceRows[] = {
    {"Biomass", GainedStat(eResourceBiomass), SpentStat(eResourceBiomass)},
    {"Dirt", GainedStat(eResourceDirt), SpentStat(eResourceDirt)},
    {"Sand", GainedStat(eResourceSand), SpentStat(eResourceSand)},
    {"Stone", GainedStat(eResourceStone), SpentStat(eResourceStone)},
    {"Ice", GainedStat(eResourceIce), SpentStat(eResourceIce)},
    {"Minerals", GainedStat(eResourceMinerals), SpentStat(eResourceMinerals)},
    {"Rare Minerals", GainedStat(eResourceRareMinerals), SpentStat(eResourceRareMinerals)},
};

// A line with a single counter, shown in column 1.
struct SingleRow
{
	const char* pszLabel;
	EPlayerStat eCounter;
};

// These rows have no heading of their own. They are listed from top + 440 downwards in the order
// given here.
constexpr SingleRow kOtherRows[] = {
    {"Enemy bases neutralised", ePlayerStatEnemyBasesNeutralised},
    {"Alarms triggered", ePlayerStatAlarmsTriggered},
    {"Supply ship trades", ePlayerStatSupplyShipTrades},
    {"Weapons looted", ePlayerStatWeaponsLooted},
};
}

// Returns false only when CheckPlayerPowerCoreDestroyed does. Otherwise the result is true, even
// while the delay still runs and the input has no effect, so a key pressed during the fade cannot
// skip the statistics.
bool CIsometricView::HandleGameOverInput()
{
	if (!CheckPlayerPowerCoreDestroyed())
		return false;
	if (m_uiGameOverDelay > 0)
		return true;
	m_strTip.clear();
	// This screen is replaced and destroyed inside the call.
	if (IGameStateCallback* pGameState = m_pGameStateCallback)
		pGameState->ChangeGameState(eGameStateTitle, true);
	// No member may be used from here on, because the call above can have destroyed this object.
	return true;
}

// Gives the time as text for the game-over screen. Without statistics it logs an error and still
// returns a valid text, the one for zero time.
std::string CIsometricView::GetTimePlayed() const
{
	const PlayerStats* pStats = m_PlayerTeam.GetStats();
	if (pStats == nullptr)
	{
		CKelvraLog::GetInstance()->Error("Unable to get player team stats in GetTimePlayed");
		return FormatTimePlayed(0, 0);
	}
	return FormatTimePlayed((*pStats)[ePlayerStatTicksPlayed], m_GameLogic.GetCycleLength());
}

// Runs in two phases set by m_uiGameOverDelay. While the delay is above 0 only the darkening
// rectangle is drawn; at 0 the texts, the table and the closing prompt follow, and the first such
// frame also saves a screenshot.
void CIsometricView::DrawGameOverScreen()
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	// A delay of 25 gives 50 percent, passed on as 0.5.
	const uint32_t fade = GetGameOverFadePercent(m_uiGameOverDelay);
	pPainter->FillRectangle(0, 0, static_cast<int>(m_uiScreenWidth), static_cast<int>(m_uiScreenHeight),
	                        PanelColours::kBlack, static_cast<float>(fade) / 100.0f);
	if (m_uiGameOverDelay > 0)
		return;
	const PlayerStats* pStats = m_PlayerTeam.GetStats();
	if (pStats == nullptr)
	{
		CKelvraLog::GetInstance()->Error("Unable to get player team stats");
		return;
	}
	const GameResources& resources = GetResources();
	const int32_t cx = static_cast<int32_t>(m_Layout.m_uiCentreX);
	const int32_t top = static_cast<int32_t>(m_Layout.m_uiGameOverTop);
	pPainter->DrawText(resources.m_uiFontLarge, "Game over!", cx, top, true, PanelColours::kWhite);
	pPainter->DrawText(resources.m_uiFontLarge, "Score : " + std::to_string(m_PlayerTeam.GetTeamScore()), cx,
	                   top + 40, true, PanelColours::kNearWhite);
	// The label is centred on its x, while the time after it starts at its x, so a longer time
	// grows to the right only.
	pPainter->DrawText(resources.m_uiFontMedium, "Time survived :", cx - 100, top + 80, true, PanelColours::kNearWhite);
	pPainter->DrawText(resources.m_uiFontMedium, GetTimePlayed(), cx + 50, top + 80, false, PanelColours::kWhite);
	DrawStatistics(*pStats);
	// The prompt blinks: white for tick cycles 0 to 5, grey above that.
	pPainter->DrawText(resources.m_uiFontMedium, "Press any key or click to continue....", cx,
	                   static_cast<int32_t>(m_Layout.m_uiTipLineY), true,
	                   m_uiTickCycle <= 5 ? PanelColours::kWhite : PanelColours::kGrey);
	if (!m_bGameOverScreenshotTaken)
	{
		// The picture is requested after the last draw call of this method, when the texts and the
		// table have been drawn. The flag keeps the following frames from requesting another.
		m_bGameOverScreenshotTaken = true;
		pPainter->SaveScreenshot();
	}
}

// Collects all cells first, then measures them, then draws. Drawing at once would not work,
// because the place of a column depends on the widest text in it and in the columns to its left,
// which is known only when the last cell has been added.
void CIsometricView::DrawStatistics(const PlayerStats& statistics)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const uint32_t font = GetResources().m_uiFontMedium;
	const int32_t cx = static_cast<int32_t>(m_Layout.m_uiCentreX);
	const int32_t top = static_cast<int32_t>(m_Layout.m_uiGameOverTop);
	const int32_t step = 20;

	// The table's cells: column 0 the row labels, 1 to 4 the values under
	// their headings, each text centred on its column.
	struct Cell
	{
		// Must be below kColumns, since it indexes widest and columnX without a check.
		uint32_t uiColumn;
		std::string strText;
		int32_t iY;
		ColourRGB colour;
	};
	std::vector<Cell> cells;
	const auto heading = [&](uint32_t column, const char* pszText, int32_t y) {
		cells.push_back({column, pszText, y, PanelColours::kGrey});
	};
	const auto label = [&](const char* pszText, int32_t y, ColourRGB colour) {
		cells.push_back({0, pszText, y, colour});
	};
	const auto number = [&](uint32_t column, EPlayerStat counter, int32_t y) {
		cells.push_back({column, std::to_string(statistics[counter]), y, PanelColours::kWhite});
	};

	heading(1, "Gained", top + 140);
	heading(2, "Spent", top + 140);
	// The seven resource rows run from top + 160 to top + 280. An eighth would still fit at top +
	// 300, but a ninth would land on the headings at top + 320.
	int32_t y = top + 160;
	for (const StatisticsRow& row : kResourceRows)
	{
		label(row.pszLabel, y, PanelColours::kNearWhite);
		number(1, row.eGained, y);
		number(2, row.eSpent, y);
		y += step;
	}

	heading(1, "Gained", top + 320);
	heading(2, "Lost", top + 320);
	heading(3, "Mutated", top + 320);
	heading(4, "Kills", top + 320);
	label("Units", top + 340, PanelColours::kWhite);
	number(1, ePlayerStatUnitsGained, top + 340);
	number(2, ePlayerStatUnitsLost, top + 340);
	number(3, ePlayerStatUnitsMutated, top + 340);
	number(4, ePlayerStatKills, top + 340);

	heading(1, "Mined", top + 380);
	heading(2, "Built", top + 380);
	label("Objects", top + 400, PanelColours::kWhite);
	number(1, ePlayerStatBlocksMined, top + 400);
	number(2, ePlayerStatObjectsBuilt, top + 400);

	y = top + 440;
	for (const SingleRow& row : kOtherRows)
	{
		label(row.pszLabel, y, PanelColours::kWhite);
		number(1, row.eCounter, y);
		y += step;
	}

	// The columns keep their places unless their widest texts would touch:
	// then each moves right just far enough to leave a gap.
	constexpr uint32_t kColumns = 5;
	constexpr int32_t kGap = 8;
	int32_t columnX[kColumns] = {cx - 100, cx + 50, cx + 120, cx + 190, cx + 250};
	int32_t widest[kColumns] = {};
	for (const Cell& cell : cells)
		widest[cell.uiColumn] = std::max(widest[cell.uiColumn], MeasureTextWidth(*pPainter, font, cell.strText));
	// Two centred texts need half of each width between their centres, rounded up, plus the gap.
	// If columns 1 and 2 are 60 and 80 wide, they need 70 + 8 = 78 pixels but stand 70 apart, so
	// column 2 moves from cx + 120 to cx + 128. The loop must go from left to right, because each
	// step builds on the final place of the column before it.
	for (uint32_t column = 1; column < kColumns; ++column)
		columnX[column] =
		    std::max(columnX[column], columnX[column - 1] + (widest[column - 1] + widest[column] + 1) / 2 + kGap);
	for (const Cell& cell : cells)
		pPainter->DrawText(font, cell.strText, columnX[cell.uiColumn], cell.iY, true, cell.colour);
}
