#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/KelvraEngine.h"
#include "tests/engine/LogCount.h"
#include "units/classes/AlienEntities.h"
#include "view/IsometricView.h"
#include "view/resources/GameResources.h"
#include "world/rules/SupplyShip.h"

// One call a panel made to its painter, or to the tile and sprite drawing of
// the world renderer.
struct PaintCall
{
	enum EKind
	{
		eImage,
		eImageScaled,
		eText,
		eFill,
		eOutline,
		eDiamond,
		eFillCircle,
		eOutlineCircle,
		eLine,
		eScreenshot,
		eTile,   // uiHandle is the block type, bFlag the top face alone
		eSprite, // uiHandle is the graphics value
	};

	EKind eKind = eImage;
	uint32_t uiHandle = 0; // image, font, block type or graphics value
	std::string strText;
	int iX = 0;
	int iY = 0;
	int iX2 = 0;
	int iY2 = 0;
	ColourRGB colour;
	float fOpacity = 1.0f; // also the tint of an image, the scale of a scaled image
	float fThickness = 0.0f; // also the radius of a circle
	int iAnchor = 0;
	bool bFlag = false; // centred text or image, the tile's top face alone
	// A text's width and line height as the painter measured them.
	int iTextWidth = 0;
	int iTextHeight = 0;
};

// Keeps every call in order.
class CRecordingPainter : public IPanelPainter
{
public:
	void DrawImage(uint32_t image, int x, int y, EImageAnchor anchor, float tint) override;
	void DrawImageScaled(uint32_t image, int x, int y, float scale, bool bCentreX) override;
	void DrawText(uint32_t font, const std::string& text, int x, int y, bool bCentred, ColourRGB colour) override;
	void FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour, float opacity) override;
	void OutlineRectangle(int x1, int y1, int x2, int y2, float thickness, ColourRGB colour, float opacity) override;
	void FillDiamond(int left, int top, int right, int bottom, ColourRGB colour, float opacity) override;
	void FillCircle(int centreX, int centreY, float radius, ColourRGB colour, float opacity) override;
	void OutlineCircle(int centreX, int centreY, float radius, float thickness, ColourRGB colour,
	                   float opacity) override;
	void DrawLine(int x1, int y1, int x2, int y2, float thickness, ColourRGB colour, float opacity) override;
	bool SaveScreenshot() override;
	// With the measuring engine's fonts when one is set; without one every
	// text measures 0 by 0, so the layouts keep their first positions.
	void MeasureText(uint32_t font, const std::string& text, int& width, int& height) override;
	void SetMeasuringEngine(CKelvraEngine* pEngine) { m_pMeasuringEngine = pEngine; }

	void Clear() { m_vecCalls.clear(); }
	std::vector<PaintCall> Find(PaintCall::EKind kind) const;
	std::vector<PaintCall> FindImages(uint32_t image) const;
	// Every text call of exactly this text.
	std::vector<PaintCall> FindTexts(const std::string& text) const;
	// The only text call of the text; fails the test when there is not one.
	PaintCall FindText(const std::string& text) const;
	bool HasText(const std::string& text) const { return !FindTexts(text).empty(); }

	std::vector<PaintCall> m_vecCalls;

private:
	CKelvraEngine* m_pMeasuringEngine = nullptr;
	CEnginePanelPainter m_Measurer;
};

// The game screen with its drawing passes and the world renderer's tile and
// sprite calls open to the tests; the sounds, music and animations go
// nowhere.
class CPanelTestView : public CIsometricView
{
public:
	CPanelTestView(IGameStateCallback* pGameState, GameResources* pResources, CRecordingPainter* pPainter)
	    : CIsometricView(pGameState, pResources), m_pPainter(pPainter)
	{
		SetPanelPainter(pPainter);
	}

	using CIsometricView::AddYieldLines;
	using CIsometricView::BuildInformationPanelLines;
	using CIsometricView::DrawBuildCardCostPortion;
	using CIsometricView::DrawEquipmentDialog;
	using CIsometricView::DrawGameOverScreen;
	using CIsometricView::DrawHud;
	using CIsometricView::DrawResourceCounter;
	using CIsometricView::DrawHoverInformationPanel;
	using CIsometricView::DrawMapView;
	using CIsometricView::DrawMutationDialog;
	using CIsometricView::DrawOffscreenAlerts;
	using CIsometricView::DrawStatisticBar;
	using CIsometricView::DrawStatistics;
	using CIsometricView::DrawUnitStatisticsDialog;

	// What the screen's pointer handling would set.
	void SetPointer(uint32_t x, uint32_t y);
	void SetHover(uint32_t column, uint32_t row);
	void SetShiftHeld(bool bHeld);
	void SetBuildMode(bool bOn, uint32_t item = 0);
	void SetMiningMode(bool bOn);
	void SetViewLayer(uint32_t layer);
	void SetView(uint32_t column, uint32_t row);
	void SetTickCycle(uint32_t cycle);

	std::vector<uint32_t> m_vecSamples;

protected:
	void DrawTile(EBlockType type, int x, int y, bool bTop, bool bLeft, bool bRight, bool, bool, bool, bool, bool,
	              bool, uint32_t, uint32_t, bool, bool, bool, bool, float) override;
	void DrawEntityGraphic(CKelvraEngine*, uint32_t graphic, int x, int y, bool, float, uint32_t) override;
	void PlaySample(uint32_t handle, float, int) override { m_vecSamples.push_back(handle); }
	void StartMusicTrack(uint32_t) override {}
	void FadeOutMusic() override {}
	uint32_t StartAnimation(uint32_t, IKelvraAnimationObserver*) override { return 0; }

private:
	CRecordingPainter* m_pPainter;
};

// A worker whose step between two cells the test switches on and off.
class CSteppingWorker : public CAlienWorkerEntity
{
public:
	using CAlienWorkerEntity::CAlienWorkerEntity;
	bool IsStepAnimating() const override { return m_bStepping; }
	bool m_bStepping = false;
};

// The game object's side of a game screen: the calls it received.
class CRecordingGameObject : public IGameStateCallback
{
public:
	void StartGame(bool, uint32_t, bool, uint32_t) override { m_vecCalls.push_back("StartGame"); }
	void ChangeGameState(EGameState state, bool bNewView) override
	{
		m_vecCalls.push_back("ChangeGameState " + std::to_string(state) + (bNewView ? " new" : " same"));
	}
	void QuitGame() override { m_vecCalls.push_back("QuitGame"); }

	std::vector<std::string> m_vecCalls;
};

// A catalogue whose every handle is a different made-up number, so that the
// recorded calls tell the images apart; the level badges as well.
void FillWithDistinctHandles(GameResources& resources);

// A game screen on a display of the given size, drawing into a recording
// painter, with an engine that has no display and a scratch documents folder.
class CPanelTest : public ::testing::Test
{
protected:
	CPanelTest();
	~CPanelTest() override;

	std::unique_ptr<CPanelTestView> MakeView(uint32_t width = 1024, uint32_t height = 768);
	// Flat ground straight into the view's map: unbreakable stone at level 0,
	// grass up to groundLevel, open and revealed above.
	static void BuildFlatWorld(CIsometricView& view, uint32_t columns, uint32_t rows, uint32_t levels,
	                           uint32_t groundLevel);
	// A player unit of the kind standing on the block (x, y, z), selected
	// alone when bSelect.
	static std::shared_ptr<ICharacterEntity> AddUnit(CIsometricView& view, EMutation kind, uint32_t x, uint32_t y,
	                                                 uint32_t z, bool bSelect);
	static std::shared_ptr<CSteppingWorker> AddSteppingWorker(CIsometricView& view, uint32_t x, uint32_t y,
	                                                          uint32_t z, bool bSelect);
	// Makes the team's settled amounts exactly these, nothing pending.
	static void SetResources(CTeam& team, const ResourceAmounts& amounts);

	CKelvraEngine m_Engine;
	GameResources m_Resources;
	CRecordingPainter m_Painter;
	CRecordingGameObject m_GameObject;
	std::string m_strDocuments;
};

// Runs the rules' supply-ship schedule until the ship approaches, and gives
// its visit exactly these offers.
void ArriveWithOffers(CGameLogic& rules, const std::vector<SupplyOffer>& offers);
