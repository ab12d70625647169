// The game-over screen: the darkened last scene, the score, the time
// survived and the player's statistics, then the way back to the title.
#include "engine/KelvraLog.h"
#include "view/IsometricView.h"
#include "view/panels/GameOverTexts.h"
#include "view/panels/PanelColours.h"
#include "view/resources/GameResources.h"

namespace
{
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

struct SingleRow
{
	const char* pszLabel;
	EPlayerStat eCounter;
};

constexpr SingleRow kOtherRows[] = {
    {"Enemy bases neutralised", ePlayerStatEnemyBasesNeutralised},
    {"Alarms triggered", ePlayerStatAlarmsTriggered},
    {"Supply ship trades", ePlayerStatSupplyShipTrades},
    {"Weapons looted", ePlayerStatWeaponsLooted},
};
}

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
	return true;
}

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

void CIsometricView::DrawGameOverScreen()
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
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
	pPainter->DrawText(resources.m_uiFontMedium, "Time survived :", cx - 100, top + 80, true, PanelColours::kNearWhite);
	pPainter->DrawText(resources.m_uiFontMedium, GetTimePlayed(), cx + 50, top + 80, false, PanelColours::kWhite);
	DrawStatistics(*pStats);
	pPainter->DrawText(resources.m_uiFontMedium, "Press any key or click to continue....", cx,
	                   static_cast<int32_t>(m_Layout.m_uiTipLineY), true,
	                   m_uiTickCycle <= 5 ? PanelColours::kWhite : PanelColours::kGrey);
	if (!m_bGameOverScreenshotTaken)
	{
		m_bGameOverScreenshotTaken = true;
		pPainter->SaveScreenshot();
	}
}

void CIsometricView::DrawStatistics(const PlayerStats& statistics)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const uint32_t font = GetResources().m_uiFontMedium;
	const int32_t cx = static_cast<int32_t>(m_Layout.m_uiCentreX);
	const int32_t top = static_cast<int32_t>(m_Layout.m_uiGameOverTop);
	const int32_t step = 20;
	const auto heading = [&](const char* pszText, int32_t x, int32_t y) {
		pPainter->DrawText(font, pszText, x, y, true, PanelColours::kGrey);
	};
	const auto number = [&](EPlayerStat counter, int32_t x, int32_t y) {
		pPainter->DrawText(font, std::to_string(statistics[counter]), x, y, true, PanelColours::kWhite);
	};

	heading("Gained", cx + 50, top + 140);
	heading("Spent", cx + 120, top + 140);
	int32_t y = top + 160;
	for (const StatisticsRow& row : kResourceRows)
	{
		pPainter->DrawText(font, row.pszLabel, cx - 100, y, true, PanelColours::kNearWhite);
		number(row.eGained, cx + 50, y);
		number(row.eSpent, cx + 120, y);
		y += step;
	}

	heading("Gained", cx + 50, top + 320);
	heading("Lost", cx + 120, top + 320);
	heading("Mutated", cx + 190, top + 320);
	heading("Kills", cx + 250, top + 320);
	pPainter->DrawText(font, "Units", cx - 100, top + 340, true, PanelColours::kWhite);
	number(ePlayerStatUnitsGained, cx + 50, top + 340);
	number(ePlayerStatUnitsLost, cx + 120, top + 340);
	number(ePlayerStatUnitsMutated, cx + 190, top + 340);
	number(ePlayerStatKills, cx + 250, top + 340);

	heading("Mined", cx + 50, top + 380);
	heading("Built", cx + 120, top + 380);
	pPainter->DrawText(font, "Objects", cx - 100, top + 400, true, PanelColours::kWhite);
	number(ePlayerStatBlocksMined, cx + 50, top + 400);
	number(ePlayerStatObjectsBuilt, cx + 120, top + 400);

	y = top + 440;
	for (const SingleRow& row : kOtherRows)
	{
		pPainter->DrawText(font, row.pszLabel, cx - 100, y, true, PanelColours::kWhite);
		number(row.eCounter, cx + 50, y);
		y += step;
	}
}
