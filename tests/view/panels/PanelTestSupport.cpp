/*
 * Supplies what the panel tests share: a painter that records calls instead of drawing, a view
 * whose input and camera state can be set directly, and a fixture that builds worlds, units and
 * resources. A panel draws through the painter, each call is appended to one list in drawing
 * order, and the finders return copies filtered from that list. The view's tile and sprite drawing
 * goes to the same list, so order can be checked across both. A test makes a view first, then its
 * world, then its units, and sets the hover last.
 */
#include "tests/view/panels/PanelTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/KelvraLog.h"
#include "platform/Random.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/world/support/FlatWorld.h"

// ---- recording painter ------------------------------------------------------------------

namespace
{
// Fills in only the kind and the coordinates; the other fields keep their defaults until the
// caller sets them. Shapes given by one point leave the second corner at 0, 0.
PaintCall MakeCall(PaintCall::EKind kind, int x, int y, int x2 = 0, int y2 = 0)
{
	PaintCall call;
	call.eKind = kind;
	call.iX = x;
	call.iY = y;
	call.iX2 = x2;
	call.iY2 = y2;
	return call;
}
}

void CRecordingPainter::DrawImage(uint32_t image, int x, int y, EImageAnchor anchor, float tint)
{
	PaintCall call = MakeCall(PaintCall::eImage, x, y);
	call.uiHandle = image;
	call.iAnchor = anchor;
	// The tint is kept in the opacity field, so a test reads it from there and may find values
	// above 1.
	call.fOpacity = tint;
	m_vecCalls.push_back(call);
}

void CRecordingPainter::DrawImageScaled(uint32_t image, int x, int y, float scale, bool bCentreX)
{
	PaintCall call = MakeCall(PaintCall::eImageScaled, x, y);
	call.uiHandle = image;
	// For a scaled image the opacity field holds the scale, and the flag tells whether x is the
	// centre.
	call.fOpacity = scale;
	call.bFlag = bCentreX;
	m_vecCalls.push_back(call);
}

void CRecordingPainter::DrawText(uint32_t font, const std::string& text, int x, int y, bool bCentred,
                                 ColourRGB colour)
{
	PaintCall call = MakeCall(PaintCall::eText, x, y);
	call.uiHandle = font;
	call.strText = text;
	call.bFlag = bCentred;
	call.colour = colour;
	// The size is measured while recording, through the virtual MeasureText, so a derived painter
	// with its own line height also changes the sizes stored here.
	MeasureText(font, text, call.iTextWidth, call.iTextHeight);
	m_vecCalls.push_back(call);
}

void CRecordingPainter::FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour, float opacity)
{
	PaintCall call = MakeCall(PaintCall::eFill, x1, y1, x2, y2);
	call.colour = colour;
	call.fOpacity = opacity;
	m_vecCalls.push_back(call);
}

void CRecordingPainter::OutlineRectangle(int x1, int y1, int x2, int y2, float thickness, ColourRGB colour,
                                         float opacity)
{
	PaintCall call = MakeCall(PaintCall::eOutline, x1, y1, x2, y2);
	call.colour = colour;
	call.fOpacity = opacity;
	call.fThickness = thickness;
	m_vecCalls.push_back(call);
}

void CRecordingPainter::FillDiamond(int left, int top, int right, int bottom, ColourRGB colour, float opacity)
{
	PaintCall call = MakeCall(PaintCall::eDiamond, left, top, right, bottom);
	call.colour = colour;
	call.fOpacity = opacity;
	m_vecCalls.push_back(call);
}

void CRecordingPainter::FillCircle(int centreX, int centreY, float radius, ColourRGB colour, float opacity)
{
	PaintCall call = MakeCall(PaintCall::eFillCircle, centreX, centreY);
	call.colour = colour;
	call.fOpacity = opacity;
	// A filled circle has no line thickness, so that field carries its radius.
	call.fThickness = radius;
	m_vecCalls.push_back(call);
}

void CRecordingPainter::OutlineCircle(int centreX, int centreY, float radius, float thickness, ColourRGB colour,
                                      float opacity)
{
	PaintCall call = MakeCall(PaintCall::eOutlineCircle, centreX, centreY);
	call.colour = colour;
	call.fOpacity = opacity;
	// The radius takes the thickness field here too, to match FillCircle. The real thickness goes
	// to iX2 as a whole number, so 2.7 would be recorded as 2.
	call.fThickness = radius;
	call.iX2 = static_cast<int>(thickness);
	m_vecCalls.push_back(call);
}

void CRecordingPainter::DrawLine(int x1, int y1, int x2, int y2, float thickness, ColourRGB colour, float opacity)
{
	PaintCall call = MakeCall(PaintCall::eLine, x1, y1, x2, y2);
	call.colour = colour;
	call.fOpacity = opacity;
	call.fThickness = thickness;
	m_vecCalls.push_back(call);
}

bool CRecordingPainter::SaveScreenshot()
{
	m_vecCalls.push_back(MakeCall(PaintCall::eScreenshot, 0, 0));
	return true;
}

void CRecordingPainter::MeasureText(uint32_t font, const std::string& text, int& width, int& height)
{
	// The engine is handed over before each measurement, so a change of m_pMeasuringEngine takes
	// effect on the next call.
	m_Measurer.SetEngine(m_pMeasuringEngine);
	m_Measurer.MeasureText(font, text, width, height);
}

std::vector<PaintCall> CRecordingPainter::Find(PaintCall::EKind kind) const
{
	std::vector<PaintCall> found;
	for (const PaintCall& call : m_vecCalls)
		if (call.eKind == kind)
			found.push_back(call);
	return found;
}

// Matches both plain and scaled images, so a test need not know which call a panel used. The kind
// is checked as well as the handle because texts, tiles and sprites store other numbers in the
// same field.
std::vector<PaintCall> CRecordingPainter::FindImages(uint32_t image) const
{
	std::vector<PaintCall> found;
	for (const PaintCall& call : m_vecCalls)
		if ((call.eKind == PaintCall::eImage || call.eKind == PaintCall::eImageScaled) && call.uiHandle == image)
			found.push_back(call);
	return found;
}

std::vector<PaintCall> CRecordingPainter::FindTexts(const std::string& text) const
{
	std::vector<PaintCall> found;
	for (const PaintCall& call : m_vecCalls)
		if (call.eKind == PaintCall::eText && call.strText == text)
			found.push_back(call);
	return found;
}

// For text that must appear exactly once. None or several fail the test without stopping it; the
// caller then gets a blank call or the first match. To check that a text is absent, use FindTexts.
PaintCall CRecordingPainter::FindText(const std::string& text) const
{
	const std::vector<PaintCall> found = FindTexts(text);
	EXPECT_EQ(found.size(), 1u) << "text \"" << text << "\"";
	return found.empty() ? PaintCall{} : found.front();
}

// ---- test view -----------------------------------------------------------------------------

void CPanelTestView::SetPointer(uint32_t x, uint32_t y)
{
	m_uiMouseX = x;
	m_uiMouseY = y;
}

void CPanelTestView::SetHover(uint32_t column, uint32_t row)
{
	m_uiHoverColumn = column;
	m_uiHoverRow = row;
	// The block is looked up once, on the layer that is current now. A later SetViewLayer does not
	// refresh it, so set the layer first or call SetHover again.
	m_pHoveredBlock = m_WorldMap.GetBlockAt(m_uiViewLayer, column, row);
}

void CPanelTestView::SetShiftHeld(bool bHeld)
{
	m_bShiftHeld = bHeld;
}

void CPanelTestView::SetBuildMode(bool bOn, uint32_t item)
{
	m_bBuildMode = bOn;
	m_uiBuildType = item;
}

void CPanelTestView::SetMiningMode(bool bOn)
{
	m_bMiningMode = bOn;
}

void CPanelTestView::SetViewLayer(uint32_t layer)
{
	m_uiViewLayer = layer;
}

void CPanelTestView::SetView(uint32_t column, uint32_t row)
{
	m_uiViewColumn = column;
	m_uiViewRow = row;
}

void CPanelTestView::SetTickCycle(uint32_t cycle)
{
	m_uiTickCycle = cycle;
}

void CPanelTestView::DrawTile(EBlockType type, int x, int y, bool bTop, bool bLeft, bool bRight, bool, bool, bool,
                              bool, bool, bool, uint32_t, uint32_t, bool, bool, bool, bool, float)
{
	PaintCall call = MakeCall(PaintCall::eTile, x, y);
	call.uiHandle = type;
	// The flag is true only for a tile drawn with its top face and neither side. With top and left
	// both set it is false.
	call.bFlag = bTop && !bLeft && !bRight;
	m_pPainter->m_vecCalls.push_back(call);
}

void CPanelTestView::DrawEntityGraphic(CKelvraEngine*, uint32_t graphic, int x, int y, bool, float, uint32_t)
{
	PaintCall call = MakeCall(PaintCall::eSprite, x, y);
	call.uiHandle = graphic;
	m_pPainter->m_vecCalls.push_back(call);
}

// ---- fixture ------------------------------------------------------------------------------

void FillWithDistinctHandles(GameResources& resources)
{
	// Treats the handle structure as a plain array of 32-bit numbers, so it must hold nothing but
	// uint32_t members; a member of another type would be overwritten with these values. Distinct
	// handles let a test tell from the number alone which image was drawn.
	GameResourceHandles& handles = resources;
	uint32_t* pHandles = reinterpret_cast<uint32_t*>(&handles);
	for (size_t i = 0; i < sizeof(GameResourceHandles) / sizeof(uint32_t); ++i)
		pHandles[i] = static_cast<uint32_t>(1000 + i);
	// The badges are lists outside the handle structure and need their own numbers. Those start at
	// 9001, clear of the handles counted up from 1000 as long as there are no more than 8001 of
	// them.
	resources.m_vecUnitLevelBadges = {9001, 9002, 9003, 9004, 9005};
	resources.m_vecUnitLevelBadgesSmall = {9101, 9102, 9103, 9104, 9105};
}

CPanelTest::CPanelTest()
{
	// The process id separates test programs running at the same time, and the counter separates
	// the fixtures within one process, so no two tests share a documents folder.
	static int s_iCount = 0;
	const char* pszTemp = std::getenv("TMPDIR");
	m_strDocuments = std::string(pszTemp != nullptr ? pszTemp : "/tmp") + "/tavrok-panel-documents-" +
	                 std::to_string(getpid()) + "-" + std::to_string(++s_iCount);
	::setenv("XDG_DOCUMENTS_DIR", m_strDocuments.c_str(), 1);
	// A fixed seed gives each test the same sequence of random numbers, whichever tests ran before
	// it.
	SRand(4321);
	m_Engine.m_dSFXVolume = 0.0;
	m_Engine.m_dMusicVolume = 0.0;
	FillWithDistinctHandles(m_Resources);
}

CPanelTest::~CPanelTest()
{
	// With an error code remove_all reports a failure instead of throwing, which matters in a
	// destructor. A folder that was never created is not an error.
	std::error_code error;
	std::filesystem::remove_all(m_strDocuments, error);
}

std::unique_ptr<CPanelTestView> CPanelTest::MakeView(uint32_t width, uint32_t height)
{
	auto spView = std::make_unique<CPanelTestView>(&m_GameObject, &m_Resources, &m_Painter);
	spView->Initialise(&m_Engine, width, height);
	return spView;
}

void CPanelTest::BuildFlatWorld(CIsometricView& view, uint32_t columns, uint32_t rows, uint32_t levels,
                                uint32_t groundLevel)
{
	CWorldMap& world = view.GetWorldMap();
	// Levels come first here, unlike in this function's own parameters. On failure the assertion
	// leaves only this function, and the calling test carries on without a filled world.
	ASSERT_TRUE(world.AllocateWorld(levels, columns, rows));
	FillFlatWorld(world, groundLevel);
	// The entity container is sized to the same columns and rows as the map, so this has to happen
	// before units are added.
	view.GetEntityManager().GetEntityContainer().Initialise(columns, rows);
}

std::shared_ptr<ICharacterEntity> CPanelTest::AddUnit(CIsometricView& view, EMutation kind, uint32_t x, uint32_t y,
                                                      uint32_t z, bool bSelect)
{
	CEntityManager& manager = view.GetEntityManager();
	const EntityPos pos(x, y, z);
	bool bMade = false;
	switch (kind)
	{
	case eMutationScout: bMade = manager.SpawnAlienScout(pos); break;
	case eMutationWarrior: bMade = manager.SpawnAlienWarrior(pos); break;
	case eMutationEngineer: bMade = manager.SpawnAlienSupport(pos); break;
	// Each kind not listed above ends up as a worker, so a new kind needs its own case or the test
	// silently gets the wrong unit.
	default: bMade = manager.SpawnAlienWorker(x, y, z); break;
	}
	std::shared_ptr<ICharacterEntity> spUnit;
	// Spawning reports only success, so the unit is fetched by its position. On failure the test
	// is marked failed but goes on with a null pointer, which the caller must check before using
	// it.
	if (!bMade || !manager.GetEntity(pos, spUnit))
	{
		ADD_FAILURE() << "no unit made at " << x << ", " << y << ", " << z;
		return nullptr;
	}
	if (bSelect)
	{
		// Clearing first makes the new unit the whole selection; adding several selected units in
		// a row leaves just the last one selected.
		view.GetSelection().Clear();
		view.GetSelection().AddUnit(spUnit);
	}
	return spUnit;
}

std::shared_ptr<CSteppingWorker> CPanelTest::AddSteppingWorker(CIsometricView& view, uint32_t x, uint32_t y,
                                                               uint32_t z, bool bSelect)
{
	CEntityManager& manager = view.GetEntityManager();
	const EntityPos pos(x, y, z);
	auto spWorker = std::make_shared<CSteppingWorker>(std::make_shared<EntityPos>(pos));
	// The worker is built by hand rather than spawned, so both steps are needed: one adds it to
	// the manager under the player's team, the other stores it at its position.
	manager.AddEntity(spWorker, &view.GetPlayerTeam(), false);
	EXPECT_TRUE(manager.StoreEntity(pos, true, spWorker));
	if (bSelect)
	{
		view.GetSelection().Clear();
		view.GetSelection().AddUnit(spWorker);
	}
	return spWorker;
}

void ArriveWithOffers(CGameLogic& rules, const std::vector<SupplyOffer>& offers)
{
	// Advances the ship's own updates until it is arriving. The limit of 20000 ends the loop if
	// that state never comes, and the check for a ship then decides whether the test can continue.
	for (uint32_t tick = 0; tick < 20000 && rules.GetSupplyShipState() != CGameLogic::eSupplyShipArriving; ++tick)
		rules.UpdateSupplyShip();
	ASSERT_TRUE(rules.GetSupplyShip());
	CSupplyShip& ship = *rules.GetSupplyShip();
	// The ship's own offers are removed first, so it ends up carrying just the ones passed in,
	// added in the given order.
	while (ship.GetOfferCount() > 0)
		ship.RemoveOffer(1);
	for (const SupplyOffer& offer : offers)
		ship.AddOffer(offer);
}

void CPanelTest::SetResources(CTeam& team, const ResourceAmounts& amounts)
{
	// A new team starts with 150 of each pending; settle it, then move each
	// amount to the one asked for.
	for (int tick = 0; tick < 1000; ++tick)
		team.UpdateResourceCounters();
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		const EResourceType type = static_cast<EResourceType>(resource);
		const uint32_t settled = team.GetSettledAmount(type);
		// With 150 settled, asking for 40 spends 110 and asking for 200 adds 50. An equal amount
		// needs neither step.
		if (settled > amounts[resource])
			team.Spend(type, settled - amounts[resource]);
		else if (settled < amounts[resource])
		{
			// A fresh set of amounts for each resource holds zero everywhere else, so adding it
			// changes this one resource alone.
			ResourceAmounts gain;
			gain[resource] = amounts[resource] - settled;
			team.AddResources(gain);
		}
	}
	// Added amounts are pending at first, so the counters run again to settle them before the test
	// reads the team.
	for (int tick = 0; tick < 1000; ++tick)
		team.UpdateResourceCounters();
}
