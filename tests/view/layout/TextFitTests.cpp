// Every text of the HUD, the panels and the dialogs, measured with the real
// font through the engine, on the two displays the game is laid out for: it
// lies inside the box it belongs to and inside the display, it is not
// covered by an icon, and it keeps a gap of at least 2 pixels to every other
// text and to the display's edges. Each state shows the longest
// names and the largest amounts the game can show there. Needs a display
// (skips without one) and the staged resources.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "tests/engine/EngineTestSupport.h"
#include "tests/view/panels/PanelTestSupport.h"
#include "tests/view/resources/StagedCatalogue.h"
#include "view/DrawingHelpers.h"
#include "view/dialogs/DialogLayout.h"
#include "view/resources/GameResourceLookups.h"
#include "world/BlockTypes.h"
#include "world/BuildItems.h"
#include "world/WorldSprites.h"
#include "world/rules/SupplyShip.h"

std::ostream& operator<<(std::ostream& stream, const DialogRect& box)
{
	return stream << "(" << box.iLeft << ", " << box.iTop << ") to (" << box.iRight << ", " << box.iBottom << ")";
}

namespace
{
// A box is a dialog part's rectangle: [left, right) x [top, bottom).
using Box = DialogRect;

bool Holds(const Box& outer, const Box& inner)
{
	return inner.iLeft >= outer.iLeft && inner.iRight <= outer.iRight && inner.iTop >= outer.iTop &&
	       inner.iBottom <= outer.iBottom;
}
bool HoldsPoint(const Box& box, int x, int y)
{
	return x >= box.iLeft && x < box.iRight && y >= box.iTop && y < box.iBottom;
}
bool Overlap(const Box& a, const Box& b)
{
	return a.iLeft < b.iRight && b.iLeft < a.iRight && a.iTop < b.iBottom && b.iTop < a.iBottom;
}
// The box grown by the margin on every side.
Box Grown(const Box& box, int margin)
{
	return Box{box.iLeft - margin, box.iTop - margin, box.iRight + margin, box.iBottom + margin};
}
// At least this many free pixels between two texts, and between a text and
// the display's edge, so that no text touches another or the edge.
constexpr int kTextGap = 2;
long Area(const Box& box)
{
	return static_cast<long>(box.iRight - box.iLeft) * (box.iBottom - box.iTop);
}


Box MakeBox(int x, int y, int width, int height)
{
	return Box{x, y, x + width, y + height};
}

struct DisplaySize
{
	uint32_t uiWidth;
	uint32_t uiHeight;
};

class TextFitTest : public CPanelTest, public ::testing::WithParamInterface<DisplaySize>
{
protected:
	void SetUp() override
	{
		if (!HasDisplay())
			GTEST_SKIP() << "no display";
		m_pGame = &GetStagedCatalogue("Tavrok Text Fit Test");
		ASSERT_TRUE(m_pGame->bStarted);
		ASSERT_NE(m_pGame->spResources->m_uiFontLarge, 0u);
		m_Painter.SetMeasuringEngine(&m_pGame->engine);
		W = static_cast<int>(GetParam().uiWidth);
		H = static_cast<int>(GetParam().uiHeight);
		m_spView = std::make_unique<CPanelTestView>(&m_GameObject, m_pGame->spResources.get(), &m_Painter);
		m_spView->Initialise(&m_pGame->engine, GetParam().uiWidth, GetParam().uiHeight);
		BuildFlatWorld(*m_spView, kColumns, kRows, kLevels, kGround);
	}

	void TearDown() override { m_spView.reset(); }

	const GameResources& Resources() const { return *m_pGame->spResources; }

	void BeginFrame()
	{
		m_Painter.Clear();
		m_vecAreas.clear();
		m_setContainers.clear();
		m_setIgnoredImages.clear();
	}
	// A box that the texts whose point lies in it must lie in wholly.
	void AddArea(const Box& box) { m_vecAreas.push_back(box); }
	// Images that are the background of texts rather than pictures texts must keep off.
	void Container(uint32_t image) { m_setContainers.insert(image); }
	// Pictures drawn under a text by design.
	void Ignore(uint32_t image) { m_setIgnoredImages.insert(image); }

	Box ImageBox(const PaintCall& call) const
	{
		ALLEGRO_BITMAP* pBitmap = FindBitmap(m_pGame->engine, call.uiHandle);
		if (pBitmap == nullptr)
			return Box{};
		int width = al_get_bitmap_width(pBitmap);
		int height = al_get_bitmap_height(pBitmap);
		int x = call.iX;
		int y = call.iY;
		if (call.eKind == PaintCall::eImageScaled)
		{
			width = static_cast<int>(width * call.fOpacity);
			height = static_cast<int>(height * call.fOpacity);
			if (call.bFlag)
				x -= width / 2;
		}
		else if (call.iAnchor == IPanelPainter::eAnchorLeftMiddle)
			y -= height / 2;
		else if (call.iAnchor == IPanelPainter::eAnchorCentre)
		{
			x -= width / 2;
			y -= height / 2;
		}
		return MakeBox(x, y, width, height);
	}

	static Box TextBox(const PaintCall& call)
	{
		const int left = call.bFlag ? static_cast<int>(std::floor(call.iX - call.iTextWidth / 2.0)) : call.iX;
		return MakeBox(left, call.iY, call.iTextWidth, call.iTextHeight);
	}

	static std::string Describe(const PaintCall& call)
	{
		std::ostringstream stream;
		stream << "\"" << call.strText << "\" at " << TextBox(call);
		return stream.str();
	}

	// Checks every text of the frame drawn since BeginFrame.
	void CheckFrame(const std::string& what)
	{
		SCOPED_TRACE(what + " on " + std::to_string(W) + " x " + std::to_string(H));
		const Box screen = Grown(Box{0, 0, W, H}, -kTextGap);
		std::vector<PaintCall> texts;
		std::vector<Box> boxes = m_vecAreas;
		std::vector<std::pair<Box, uint32_t>> pictures;
		for (const PaintCall& call : m_Painter.m_vecCalls)
		{
			if (call.eKind == PaintCall::eText && call.strText.find_first_not_of(' ') != std::string::npos)
				texts.push_back(call);
			else if (call.eKind == PaintCall::eImage || call.eKind == PaintCall::eImageScaled)
			{
				const Box box = ImageBox(call);
				if (Area(box) == 0)
					continue;
				if (m_setContainers.count(call.uiHandle) != 0)
					boxes.push_back(box);
				else if (m_setIgnoredImages.count(call.uiHandle) == 0)
					pictures.emplace_back(box, call.uiHandle);
			}
		}
		ASSERT_FALSE(texts.empty()) << "nothing was written";
		for (size_t i = 0; i < texts.size(); ++i)
		{
			const PaintCall& text = texts[i];
			const Box box = TextBox(text);
			ASSERT_GT(text.iTextWidth, 0) << Describe(text) << ": no font measured";
			ASSERT_GT(text.iTextHeight, 0) << Describe(text);
			EXPECT_TRUE(Holds(screen, box)) << Describe(text) << " leaves the display or lies within " << kTextGap
			                                << " px of its edge";
			// Its box: the smallest one that holds the text's point.
			const Box* pOwn = nullptr;
			for (const Box& candidate : boxes)
				if (HoldsPoint(candidate, text.iX, text.iY) && (pOwn == nullptr || Area(candidate) < Area(*pOwn)))
					pOwn = &candidate;
			if (pOwn == nullptr)
				ADD_FAILURE() << Describe(text) << " lies in no box";
			else
				EXPECT_TRUE(Holds(*pOwn, box)) << Describe(text) << " runs out of its box " << *pOwn;
			for (const auto& [picture, handle] : pictures)
				EXPECT_FALSE(Overlap(picture, box)) << Describe(text) << " is covered by image " << handle << " at "
				                                    << picture;
			for (size_t j = i + 1; j < texts.size(); ++j)
				EXPECT_FALSE(Overlap(Grown(box, kTextGap), TextBox(texts[j])))
				    << Describe(text) << " lies within " << kTextGap << " px of " << Describe(texts[j]);
		}
	}

	// Settles the team on exactly these amounts.
	void SetAmounts(const ResourceAmounts& amounts) { SetResources(m_spView->GetPlayerTeam(), amounts); }

	// The flat world that the units and the blocks of a state stand in.
	static constexpr uint32_t kColumns = 16;
	static constexpr uint32_t kRows = 32;
	static constexpr uint32_t kLevels = 8;
	static constexpr uint32_t kGround = 2;

	StagedCatalogue* m_pGame = nullptr;
	std::unique_ptr<CPanelTestView> m_spView;
	int W = 0;
	int H = 0;
	std::vector<Box> m_vecAreas;
	std::set<uint32_t> m_setContainers;
	std::set<uint32_t> m_setIgnoredImages;
};
}

namespace
{
// ---- HUD --------------------------------------------------------------------------------

class HudTextFit : public TextFitTest
{
protected:
	void SetUp() override
	{
		TextFitTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		// A whole power core, so that it reads 100%.
		const EntityPos core(3, 3, kGround);
		CWorldBlock* pCore = m_spView->GetWorldMap().GetBlock(core);
		ASSERT_NE(pCore, nullptr);
		pCore->SetType(eBlockPowerCore);
		pCore->SetIntegrity(100);
		CGameLogic& rules = m_spView->GetGameLogic();
		rules.RegisterPlayerPowerCore(core);
		rules.RegisterFriendlySpawnPoint(EntityPos(6, 6, kGround));
		rules.RegistrationComplete();
		ASSERT_NE(rules.GetPowerCoreBlock(), nullptr);
	}

	// The boxes of the HUD's bottom row: the eight 45-pixel slots of the
	// power core and the counters, each centred where its texts are.
	void BottomRowAreas()
	{
		const int R = static_cast<int>(m_spView->GetLayout().m_uiHudResourcesX);
		for (int slot = 0; slot < 8; ++slot)
			AddArea(Box{R + 45 * slot + 7, H - 69, R + 45 * slot + 53, H});
		Container(Resources().m_uiHudIconLabel);
		Container(Resources().m_uiHudIconLabelrm);
		Container(Resources().m_uiHudFrameTopbuttons);
		Container(Resources().m_uiHudFrameResources);
		Container(Resources().m_uiHudSupplyshipOffercard);
	}

	// Docks the supply ship with these offers.
	void DockShip(const std::vector<SupplyOffer>& offers)
	{
		CGameLogic& rules = m_spView->GetGameLogic();
		ArriveWithOffers(rules, offers);
		while (rules.GetSupplyShipState() != CGameLogic::eSupplyShipDocked)
			rules.UpdateSupplyShip();
	}

	static SupplyOffer Offer(ESupplyOfferType type, std::initializer_list<std::pair<EResourceType, uint32_t>> price)
	{
		SupplyOffer offer;
		offer.m_eType = type;
		for (const auto& [resource, amount] : price)
			offer.m_Cost[resource] = amount;
		return offer;
	}
};

TEST_P(HudTextFit, TheCountersAtTheirFullestWithEveryLabel)
{
	// 9999 is the largest amount in the large font, 99999 the largest shown
	// in full (667 silos); without silos both are far over the capacity.
	for (const uint32_t amount : {100u, 9999u, 99999u})
	{
		ResourceAmounts amounts;
		for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
			amounts[resource] = amount;
		SetAmounts(amounts);
		const uint32_t R = m_spView->GetLayout().m_uiHudResourcesX;
		for (uint32_t slot = 0; slot <= 8; ++slot)
		{
			// Slot 8 is no slot: the row without a label.
			m_spView->SetPointer(R + 45 * slot + 20, static_cast<uint32_t>(H) - 20);
			BeginFrame();
			BottomRowAreas();
			m_spView->DrawHud();
			CheckFrame("amounts of " + std::to_string(amount) + ", pointer on slot " + std::to_string(slot));
		}
	}
}

TEST_P(HudTextFit, ACounterShowsAny32BitAmount)
{
	const uint32_t R = m_spView->GetLayout().m_uiHudResourcesX;
	for (const uint32_t amount : {100000u, 999999u, 1000000u, 999999999u, 4294967295u})
	{
		BeginFrame();
		BottomRowAreas();
		m_spView->DrawHud();
		// Every counter over the HUD's own, side by side.
		for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
			m_spView->DrawResourceCounter(Resources().m_uiHudIconResourceBiomass, amount, 4294967295u,
			                              R + 45 * (resource + 1));
		// Only the texts drawn last are compared; the HUD's own counters lie under them.
		std::vector<PaintCall>& calls = m_Painter.m_vecCalls;
		std::vector<PaintCall> kept;
		size_t counterTexts = 0;
		for (auto it = calls.rbegin(); it != calls.rend(); ++it)
			if (it->eKind != PaintCall::eText || ++counterTexts <= 2 * kResourceTypeCount ||
			    it->iY < H - 69)
				kept.insert(kept.begin(), *it);
		calls = kept;
		CheckFrame("amounts of " + std::to_string(amount));
	}
}

TEST_P(HudTextFit, TheLongestOffersWithTheirLargestPrices)
{
	// The largest prices the ship asks: up to 200 for a single resource,
	// 140 biomass with two more for two warriors.
	DockShip({
	    Offer(eSupplyOfferSmallWeaponCache, {{eResourceBiomass, 60}}),
	    Offer(eSupplyOfferRareMinerals20, {{eResourceSand, 200}}),
	    Offer(eSupplyOfferTwoWarriors, {{eResourceBiomass, 140}, {eResourceIce, 65}, {eResourceRareMinerals, 14}}),
	    Offer(eSupplyOfferTwoWarriors, {{eResourceBiomass, 140}, {eResourceSand, 65}, {eResourceMinerals, 22}}),
	    Offer(eSupplyOfferMediumWeapons, {{eResourceBiomass, 102}}),
	    Offer(eSupplyOfferTwoEngineers, {{eResourceBiomass, 90}, {eResourceIce, 25}, {eResourceRareMinerals, 8}}),
	});
	BeginFrame();
	BottomRowAreas();
	m_spView->DrawHud();
	CheckFrame("the supply ship's offers");

	// Every description the ship has, in turn.
	for (uint32_t type = eSupplyOfferWorker; type <= eSupplyOfferReinforcements; ++type)
	{
		DockShip({Offer(static_cast<ESupplyOfferType>(type), {{eResourceBiomass, 200}})});
		BeginFrame();
		BottomRowAreas();
		m_spView->DrawHud();
		CheckFrame("offer type " + std::to_string(type));
	}
}

// ---- build cards and unit panels ----------------------------------------------------

TEST_P(HudTextFit, EveryBuildCard)
{
	ResourceAmounts amounts;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		amounts[resource] = 99999;
	SetAmounts(amounts);
	for (uint32_t item = 0; item <= eStructureLast; ++item)
	{
		m_spView->SetBuildMode(true, item);
		BeginFrame();
		Container(Resources().m_uiHudBuildoptionsBuildcard);
		Container(Resources().m_uiHudBuildoptionsBuildcardSelected);
		m_spView->DrawBuildCards();
		CheckFrame("build item " + GetBuildItemName(static_cast<EStructureType>(item)));
	}
}

TEST_P(HudTextFit, TheUnitPanelsOfEveryKind)
{
	const EMutation kinds[] = {eMutationWorker, eMutationScout, eMutationWarrior, eMutationEngineer};
	uint32_t column = 1;
	std::vector<std::shared_ptr<ICharacterEntity>> units;
	for (const EMutation kind : kinds)
	{
		std::shared_ptr<ICharacterEntity> spUnit = AddUnit(*m_spView, kind, column, 9, kGround, true);
		ASSERT_TRUE(spUnit);
		spUnit->GetStats().m_uiLevel = 5;
		units.push_back(spUnit);
		column += 2;
		BeginFrame();
		Container(Resources().m_uiHudFrameUnitstatsSingleselected);
		m_spView->DrawUnitPanel();
		CheckFrame("a single " + spUnit->GetName());
	}
	for (uint32_t extra = 0; extra < 4; ++extra, column += 2)
		units.push_back(AddUnit(*m_spView, eMutationEngineer, column, 9, kGround, false));
	CSelectedGroupCollection& selection = m_spView->GetSelection();
	selection.Clear();
	for (const auto& spUnit : units)
		selection.AddUnit(spUnit);
	BeginFrame();
	Container(Resources().m_uiHudFrameUnitstatsMultiselected2row);
	m_spView->DrawUnitPanel();
	CheckFrame("a group of eight");
}

// ---- information panel ----------------------------------------------------------------

class InformationPanelTextFit : public TextFitTest
{
protected:
	void SetUp() override
	{
		TextFitTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		m_spView->SetViewLayer(kGround + 1);
		m_spView->SetShiftHeld(true);
		// A selected unit, so that the HUD shows its panel at the bottom left.
		ASSERT_TRUE(AddUnit(*m_spView, eMutationWorker, kColumns - 1, kRows - 1, kGround, true));
	}

	// The panel at the pointer in the middle, at the edges and in the
	// corners, and over the HUD's frames.
	void DrawAtEveryEdge(const std::string& what)
	{
		const std::pair<uint32_t, uint32_t> pointers[] = {
		    {static_cast<uint32_t>(W / 2), static_cast<uint32_t>(H / 2)},
		    {static_cast<uint32_t>(W - 5), static_cast<uint32_t>(H / 2)},
		    {static_cast<uint32_t>(W / 2), static_cast<uint32_t>(H - 40)},
		    {static_cast<uint32_t>(W - 1), static_cast<uint32_t>(H - 1)},
		    {static_cast<uint32_t>(W - 300), static_cast<uint32_t>(H - 60)},
		    {5, static_cast<uint32_t>(H - 40)},
		    {0, 0},
		    {static_cast<uint32_t>(W - 200), 40},
		};
		for (const auto& [x, y] : pointers)
		{
			m_spView->SetPointer(x, y);
			BeginFrame();
			m_spView->DrawHoverInformationPanel();
			// The box is the panel's only fill; it must stay between the bars.
			const std::vector<PaintCall> fills = m_Painter.Find(PaintCall::eFill);
			ASSERT_EQ(fills.size(), 1u) << what;
			const Box panel{fills[0].iX, fills[0].iY, fills[0].iX2, fills[0].iY2};
			EXPECT_TRUE(Holds(Box{0, 35, W, H - 35}, panel)) << what << ": the panel " << panel;
			// Nor does any part of the HUD, which is drawn over it.
			const std::vector<PaintCall> panelCalls = m_Painter.m_vecCalls;
			m_Painter.Clear();
			m_spView->DrawHud();
			for (const PaintCall& call : m_Painter.m_vecCalls)
			{
				if (call.eKind == PaintCall::eImage)
				{
					EXPECT_FALSE(Overlap(ImageBox(call), panel))
					    << what << ": the panel " << panel << " lies under the HUD's image at " << ImageBox(call);
				}
			}
			m_Painter.m_vecCalls = panelCalls;
			AddArea(panel);
			CheckFrame(what + " with the pointer at " + std::to_string(x) + ", " + std::to_string(y));
		}
	}

	// Points the panel at the cell (column, row) of the view layer.
	void Hover(uint32_t column, uint32_t row) { m_spView->SetHover(column, row); }
};

TEST_P(InformationPanelTextFit, EveryUnitKind)
{
	const EMutation kinds[] = {eMutationWorker, eMutationScout, eMutationWarrior, eMutationEngineer};
	uint32_t column = 1;
	for (const EMutation kind : kinds)
	{
		std::shared_ptr<ICharacterEntity> spUnit = AddUnit(*m_spView, kind, column, 9, kGround, false);
		ASSERT_TRUE(spUnit);
		EntityStats& stats = spUnit->GetStats();
		stats.m_uiLevel = 4;
		stats.m_uiExperience = 399;
		Hover(column, 9);
		DrawAtEveryEdge("a " + spUnit->GetName());
		column += 2;
	}
}

TEST_P(InformationPanelTextFit, EveryBlockType)
{
	for (uint32_t type = eBlockDirt; type < kBlockTypeCount; ++type)
	{
		CWorldBlock* pBlock = m_spView->GetWorldMap().GetBlockAt(kGround + 1, 5, 5);
		ASSERT_NE(pBlock, nullptr);
		pBlock->SetType(static_cast<EBlockType>(type));
		pBlock->SetIntegrity(100);
		Hover(5, 5);
		DrawAtEveryEdge(GetBlockTypeName(static_cast<EBlockType>(type)));
	}
}

TEST_P(InformationPanelTextFit, EveryWorldObject)
{
	for (uint32_t sprite = 0; sprite < kWorldSpriteCount; ++sprite)
	{
		CWorldBlock* pGround = m_spView->GetWorldMap().GetBlockAt(kGround, 7, 7);
		ASSERT_NE(pGround, nullptr);
		pGround->SetSprite(static_cast<EWorldSprites>(sprite));
		Hover(7, 7);
		DrawAtEveryEdge("object " + GetWorldSpriteName(static_cast<EWorldSprites>(sprite)));
	}
}

// ---- dialogs -------------------------------------------------------------------------------

class DialogTextFit : public TextFitTest
{
protected:
	void SetUp() override
	{
		TextFitTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		m_spUnit = AddUnit(*m_spView, eMutationWorker, 4, 4, kGround, true);
		ASSERT_TRUE(m_spUnit);
	}

	int CornerX(bool bMutation) const
	{
		const ViewLayout& layout = m_spView->GetLayout();
		return static_cast<int>(bMutation ? layout.m_uiMutationDialogX : layout.m_uiStatisticsDialogX);
	}
	int CornerY(bool bMutation) const
	{
		const ViewLayout& layout = m_spView->GetLayout();
		return static_cast<int>(bMutation ? layout.m_uiMutationDialogY : layout.m_uiStatisticsDialogY);
	}

	std::shared_ptr<ICharacterEntity> m_spUnit;
};

TEST_P(DialogTextFit, TheMutationDialogWithEveryCardHovered)
{
	CWorldBlock* pBlock = m_spView->GetWorldMap().GetBlock(m_spUnit->GetPosition());
	ASSERT_NE(pBlock, nullptr);
	pBlock->SetSprite(eSpriteMutationPad);
	ResourceAmounts amounts;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		amounts[resource] = 1;
	SetAmounts(amounts);
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	const int dx = CornerX(true);
	const int dy = CornerY(true);
	for (uint32_t card = 0; card < kMutationCardCount; ++card)
	{
		m_spView->SetPointer(static_cast<uint32_t>(dx + static_cast<int>(kMutationCardX[card]) + 150),
		                     static_cast<uint32_t>(dy + 200));
		m_spView->UpdateDialogHover();
		BeginFrame();
		Container(Resources().m_uiScreenMutate);
		AddArea(Box{dx + 300, dy + 12, dx + 646, dy + 44});  // the title strip
		AddArea(Box{dx + 152, dy + 466, dx + 794, dy + 510}); // the cost row
		for (uint32_t other = 0; other < kMutationCardCount; ++other)
		{
			const int cx = dx + static_cast<int>(kMutationCardX[other]);
			const int cy = dy + static_cast<int>(kMutationCardY);
			AddArea(Box{cx, cy, cx + 300, cy + 400});
			AddArea(Box{cx + 20, cy + 286, cx + 292, cy + 394}); // the comparison area
		}
		// The units' pictures stand above their names.
		for (const EntityGraphics& graphics : Resources().m_arrEntityGraphics)
		{
			Ignore(graphics.m_uiBodySouthEast);
			Ignore(graphics.m_uiArmSouthEast);
		}
		m_spView->DrawMutationDialog();
		CheckFrame("card " + std::to_string(card + 1) + " hovered");
	}
}

TEST_P(DialogTextFit, TheStatisticsOfEveryKindAtItsHighestLevel)
{
	const EMutation kinds[] = {eMutationWorker, eMutationScout, eMutationWarrior, eMutationEngineer};
	uint32_t column = 6;
	for (const EMutation kind : kinds)
	{
		std::shared_ptr<ICharacterEntity> spUnit = AddUnit(*m_spView, kind, column, 6, kGround, true);
		ASSERT_TRUE(spUnit);
		column += 2;
		EntityStats& stats = spUnit->GetStats();
		stats.m_uiLevel = 5;
		stats.m_uiExperience = 4294967295u;
		stats.m_uiKills = 4294967295u;
		stats.m_uiBlocksMined = 4294967295u;
		stats.m_uiBlocksBuilt = 4294967295u;
		for (const EWeaponType weapon : m_spView->GetWeaponOrder())
		{
			if (!spUnit->SetWeapon(weapon))
				continue;
			m_spView->OpenUnitStatisticsDialog();
			BeginFrame();
			Container(Resources().m_uiScreenUnitstats);
			const int dx = CornerX(false);
			const int dy = CornerY(false);
			// The panels the dialog's image draws.
			AddArea(MakeBox(dx + 289, dy + 14, 320, 130));
			AddArea(MakeBox(dx + 187, dy + 152, 420, 310));
			AddArea(MakeBox(dx + 664, dy + 10, 284, 140));
			AddArea(MakeBox(dx + 664, dy + 170, 284, 240));
			m_spView->DrawUnitStatisticsDialog();
			CheckFrame(spUnit->GetName() + " with " + spUnit->GetWeapon().m_strName);
		}
	}
}

TEST_P(DialogTextFit, TheEquipmentDialogWithEveryWeaponHovered)
{
	for (const EWeaponType weapon : m_spView->GetWeaponOrder())
		m_spView->GetPlayerTeam().AddEquipment(weapon, 9999);
	ASSERT_TRUE(m_spUnit->SetWeapon(eWeaponHumanBlasterScatterRifle) || m_spUnit->SetWeapon(eWeaponBlasterPistol));
	m_spView->OpenUnitStatisticsDialog();
	m_spView->OpenEquipmentDialog();
	const int dx = CornerX(false);
	const int dy = CornerY(false);
	for (uint32_t position = 0; position < m_spView->GetWeaponOrder().size(); ++position)
	{
		const DialogRect button =
		    GetEquipButtonRect(static_cast<uint32_t>(dx), static_cast<uint32_t>(dy), position);
		m_spView->SetPointer(static_cast<uint32_t>(button.iLeft + 5), static_cast<uint32_t>(button.iTop + 5));
		m_spView->UpdateDialogHover();
		ASSERT_EQ(m_spView->GetHoveredWeaponButton(), position + 1);
		BeginFrame();
		Container(Resources().m_uiScreenEquipment);
		AddArea(Box{dx + 40, dy + 14, dx + 940, dy + 46}); // the header strip
		// The hovered weapon's panel, split by the line over its statistics.
		AddArea(Box{dx + 636, dy + 66, dx + 948, dy + 230});
		AddArea(Box{dx + 636, dy + 231, dx + 948, dy + 462});
		for (uint32_t other = 0; other < m_spView->GetWeaponOrder().size(); ++other)
		{
			const DialogRect rect = GetEquipButtonRect(static_cast<uint32_t>(dx), static_cast<uint32_t>(dy), other);
			AddArea(Box{rect.iLeft, rect.iTop, rect.iRight, rect.iBottom});
		}
		// A button's count is written over the corner of its weapon's picture.
		for (const EWeaponType weapon : m_spView->GetWeaponOrder())
			Ignore(GetWeaponTypeIcon(weapon, Resources()));
		m_spView->DrawEquipmentDialog();
		CheckFrame("weapon " + std::to_string(position + 1) + " hovered");
	}
}

// ---- game over -------------------------------------------------------------------------

TEST_P(DialogTextFit, TheGameOverStatisticsWithEveryCounterAtItsLargest)
{
	PlayerStats statistics;
	for (const uint32_t value : {0u, 999999u, 4294967295u})
	{
		for (uint32_t counter = 0; counter < kPlayerStatCount; ++counter)
			statistics.m_uiCounters[counter] = value;
		BeginFrame();
		AddArea(Box{0, 0, W, H});
		m_spView->DrawStatistics(statistics);
		CheckFrame("every counter at " + std::to_string(value));
	}
}

const DisplaySize kDisplays[] = {{1024, 768}, {1920, 1080}};

std::string DisplayName(const ::testing::TestParamInfo<DisplaySize>& info)
{
	return std::to_string(info.param.uiWidth) + "x" + std::to_string(info.param.uiHeight);
}
}

INSTANTIATE_TEST_SUITE_P(Displays, HudTextFit, ::testing::ValuesIn(kDisplays), DisplayName);
INSTANTIATE_TEST_SUITE_P(Displays, InformationPanelTextFit, ::testing::ValuesIn(kDisplays), DisplayName);
INSTANTIATE_TEST_SUITE_P(Displays, DialogTextFit, ::testing::ValuesIn(kDisplays), DisplayName);
