// The progress screens shown while a world is generated, loaded or saved,
// with a game tip that changes every kTipFrames frames.
#include "engine/KelvraEngine.h"
#include "view/DrawingHelpers.h"
#include "view/IsometricView.h"
#include "view/resources/GameResources.h"
#include "view/resources/TiledBackground.h"
#include "world/generation/GenerationStages.h"
#include "world/rules/GameTips.h"

namespace
{
// Counted in calls of AdvanceProgressTip, one for each drawing of a progress screen, so how long a
// tip stays up depends on the frame rate.
constexpr uint32_t kTipFrames = 150;
constexpr ColourRGB kProgressTextColour{238, 238, 238};

void DrawCentredLine(CKelvraEngine& engine, uint32_t font, const std::string& text, uint32_t x, uint32_t y,
                     ColourRGB colour)
{
	DrawTextIfPresent(engine, font, text, static_cast<int>(x), static_cast<int>(y), true, colour);
}
}

void CIsometricView::AdvanceProgressTip()
{
	// The order of the two tests matters: an empty tip is replaced at once without touching the
	// counter, so the counter needs no valid value before the first tip. After that it runs from
	// 150 down to 0 and is refilled in the same call, so the unsigned decrement does not wrap.
	// Clearing m_strTip, as the world jobs do when a world is set up, makes the next progress
	// screen start with a new tip.
	const bool bNewTip = m_strTip.empty() || --m_uiTipFrames == 0;
	if (!bNewTip)
		return;
	const CGameTips tips;
	m_strTip = tips.ChooseTip();
	m_uiTipFrames = kTipFrames;
}

void CIsometricView::DrawSavingScreen()
{
	// The tip moves on before the engine is checked, so its count goes on even when there is
	// nothing to draw with.
	AdvanceProgressTip();
	CKelvraEngine* pEngine = GetDrawingEngine();
	if (pEngine == nullptr)
		return;
	const GameResources& resources = GetResources();
	pEngine->ClearScreen(kColourWhite);
	DrawTiledBackground(*pEngine, resources, 0.8);
	DrawCentredLine(*pEngine, resources.m_uiFontLarge, "Saving world ...", m_Layout.m_uiCentreX, m_Layout.m_uiCentreY,
	                kColourBlack);
	const int centreX = static_cast<int>(m_Layout.m_uiCentreX);
	pEngine->DrawProgressBar(centreX - 100, static_cast<int>(m_Layout.m_uiProgressBarTop), centreX + 100,
	                         static_cast<int>(m_Layout.m_uiProgressBarBottom), GetJobProgress());
	DrawCentredLine(*pEngine, resources.m_uiFontMedium, m_strTip, m_Layout.m_uiCentreX, m_Layout.m_uiTipLineY,
	                kProgressTextColour);
}

void CIsometricView::DrawLoadingScreen()
{
	AdvanceProgressTip();
	CKelvraEngine* pEngine = GetDrawingEngine();
	if (pEngine == nullptr)
		return;
	const GameResources& resources = GetResources();
	pEngine->ClearScreen(kColourWhite);
	DrawTiledBackground(*pEngine, resources, 0.8);
	uint32_t progress = 0;
	// BeginWorldJob sets this flag before it starts the thread. A load reports through the job
	// progress, while generation keeps its own stage and percentage in the world map.
	if (m_bLoading)
	{
		DrawCentredLine(*pEngine, resources.m_uiFontLarge, "Loading world ...", m_Layout.m_uiCentreX,
		                m_Layout.m_uiCentreY, kColourBlack);
		progress = GetJobProgress();
	}
	else
	{
		DrawCentredLine(*pEngine, resources.m_uiFontLarge, "Generating world ...", m_Layout.m_uiCentreX,
		                m_Layout.m_uiCentreY, kColourBlack);
		uint32_t stage = 0;
		// Fills both values, so it has to come before the stage's name and the bar that both
		// branches share.
		m_WorldMap.GetGenerationProgress(stage, progress);
		DrawCentredLine(*pEngine, resources.m_uiFontMedium, GetGenerationStageName(stage), m_Layout.m_uiCentreX,
		                m_Layout.m_uiStageLineY, kProgressTextColour);
	}
	const int centreX = static_cast<int>(m_Layout.m_uiCentreX);
	pEngine->DrawProgressBar(centreX - 100, static_cast<int>(m_Layout.m_uiProgressBarTop), centreX + 100,
	                         static_cast<int>(m_Layout.m_uiProgressBarBottom), progress);
	DrawCentredLine(*pEngine, resources.m_uiFontMedium, m_strTip, m_Layout.m_uiCentreX, m_Layout.m_uiTipLineY,
	                kProgressTextColour);
}
