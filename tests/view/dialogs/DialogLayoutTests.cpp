// The dialogs and panels laid out with the real images of the stage folder,
// on the two displays the game is laid out for: every part a click chooses
// lies where it is drawn, inside the image drawn for it, and the images fit
// the display. Needs a display (skips without one) and the staged images.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include <cstdlib>
#include <map>

#include "tests/engine/EngineTestSupport.h"
#include "tests/view/panels/PanelTestSupport.h"
#include "view/dialogs/DialogLayout.h"
#include "view/panels/PanelColours.h"
#include "tests/engine/IdleReceiver.h"

namespace
{
// The images these tests measure, loaded once into an engine with a window.
struct StagedImages
{
	CIdleReceiver receiver;
	CKelvraEngineConfig config;
	CKelvraEngine engine;
	bool bStarted = false;
	std::map<std::string, uint32_t> handles;
};

const char* const kImageNames[] = {
    "screen_mutate",
    "screen_unitstats",
    "screen_equipment",
    "screen_button_changeweapon",
    "screen_button_changeweapon_mouseover",
    "screen_unitstats_worker",
    "hud_frame_topbuttons",
    "hud_frame_unitstats_singleselected",
    "hud_frame_unitstats_multiselected1row",
    "hud_frame_unitstats_multiselected2row",
    "hud_main_button_background",
    "hud_main_unit_stats_active",
    "hud_buildoptions_buildcard",
    "hud_buildoptions_buildcard_selected",
    "hud_icon_resource_biomass",
    "hud_unit_level1",
    "hud_unit_preview_worker",
    "sprite_weapontype_alienblasterpistol",
};

StagedImages* GetStagedImages()
{
	static StagedImages* s_pImages = [] {
		auto* pImages = new StagedImages;
		UseTemporaryDocumentsFolder();
		const char* pszStage = std::getenv("TAVROK_STAGE_DIR");
		if (pszStage == nullptr)
			return pImages;
		pImages->config.m_uiWidth = 320;
		pImages->config.m_uiHeight = 240;
		pImages->config.m_strGameName = "Tavrok Dialog Layout Test";
		pImages->config.m_pCallbacks = &pImages->receiver;
		pImages->bStarted = pImages->engine.Initialise(pImages->config);
		if (!pImages->bStarted)
			return pImages;
		for (const char* pszName : kImageNames)
			pImages->handles[pszName] =
			    pImages->engine.LoadResource(std::string(pszStage) + "/res/" + pszName + ".png");
		return pImages;
	}();
	return s_pImages;
}

struct Size
{
	int iWidth = 0;
	int iHeight = 0;
};

void PrintTo(const Size& size, std::ostream* pStream)
{
	*pStream << size.iWidth << " x " << size.iHeight;
}

class DialogLayoutTest : public ::testing::TestWithParam<Size>
{
protected:
	void SetUp() override
	{
		if (!HasDisplay())
			GTEST_SKIP() << "no display";
		m_pImages = GetStagedImages();
		ASSERT_TRUE(m_pImages->bStarted);
		for (const auto& [name, handle] : m_pImages->handles)
			ASSERT_NE(handle, 0u) << name;
		// Only the staged images have handles; the rest draw nothing.
		m_Resources.m_uiScreenMutate = Handle("screen_mutate");
		m_Resources.m_uiScreenUnitstats = Handle("screen_unitstats");
		m_Resources.m_uiScreenEquipment = Handle("screen_equipment");
		m_Resources.m_uiScreenButtonChangeweapon = Handle("screen_button_changeweapon");
		m_Resources.m_uiScreenButtonChangeweaponMouseover = Handle("screen_button_changeweapon_mouseover");
		m_Resources.m_uiHudFrameTopbuttons = Handle("hud_frame_topbuttons");
		m_spView = std::make_unique<CPanelTestView>(&m_GameObject, &m_Resources, &m_Painter);
		m_spView->Initialise(&m_pImages->engine, static_cast<uint32_t>(GetParam().iWidth),
		                     static_cast<uint32_t>(GetParam().iHeight));
	}

	uint32_t Handle(const std::string& name) const { return m_pImages->handles.at(name); }

	Size ImageSize(const std::string& name) const
	{
		ALLEGRO_BITMAP* pBitmap = m_pImages->engine.GetBitmap(Handle(name));
		return pBitmap ? Size{al_get_bitmap_width(pBitmap), al_get_bitmap_height(pBitmap)} : Size{};
	}

	// The box lies inside the image drawn at (x, y), and the image inside the
	// display.
	void ExpectInside(const DialogRect& rect, const std::string& image, int x, int y, const char* pszWhat) const
	{
		const Size size = ImageSize(image);
		EXPECT_GE(rect.iLeft, x) << pszWhat;
		EXPECT_GE(rect.iTop, y) << pszWhat;
		EXPECT_LE(rect.iRight, x + size.iWidth) << pszWhat;
		EXPECT_LE(rect.iBottom, y + size.iHeight) << pszWhat;
		EXPECT_GE(x, 0) << image;
		EXPECT_GE(y, 0) << image;
		EXPECT_LE(x + size.iWidth, GetParam().iWidth) << image;
		EXPECT_LE(y + size.iHeight, GetParam().iHeight) << image;
	}

	StagedImages* m_pImages = nullptr;
	GameResources m_Resources;
	CRecordingPainter m_Painter;
	CRecordingGameObject m_GameObject;
	std::unique_ptr<CPanelTestView> m_spView;
};
}

TEST_P(DialogLayoutTest, TheDialogsAreCentredOnTheDisplay)
{
	const ViewLayout& layout = m_spView->GetLayout();
	const Size mutate = ImageSize("screen_mutate");
	const Size stats = ImageSize("screen_unitstats");
	EXPECT_EQ(static_cast<int>(layout.m_uiMutationDialogX), (GetParam().iWidth - mutate.iWidth) / 2);
	EXPECT_EQ(static_cast<int>(layout.m_uiMutationDialogY), (GetParam().iHeight - mutate.iHeight) / 2);
	EXPECT_EQ(static_cast<int>(layout.m_uiStatisticsDialogX), (GetParam().iWidth - stats.iWidth) / 2);
	EXPECT_EQ(static_cast<int>(layout.m_uiStatisticsDialogY), (GetParam().iHeight - stats.iHeight) / 2);
	// The equipment dialog shares the statistics dialog's corner and size.
	EXPECT_EQ(ImageSize("screen_equipment").iWidth, stats.iWidth);
	EXPECT_EQ(ImageSize("screen_equipment").iHeight, stats.iHeight);
}

TEST_P(DialogLayoutTest, MutationCardsAndCostRowLieOnTheDialogImage)
{
	const int dx = static_cast<int>(m_spView->GetLayout().m_uiMutationDialogX);
	const int dy = static_cast<int>(m_spView->GetLayout().m_uiMutationDialogY);
	for (uint32_t card = 0; card < kMutationCardCount; ++card)
		ExpectInside(GetMutationCardRect(dx, dy, card), "screen_mutate", dx, dy, "card");
	// The cost row: five icons of 24 from x 327, 60 apart, at y 478.
	const Size icon = ImageSize("hud_icon_resource_biomass");
	const DialogRect costs{dx + 167, dy + 478, dx + 327 + 4 * 60 + 32 + 24, dy + 478 + icon.iHeight};
	ExpectInside(costs, "screen_mutate", dx, dy, "cost row");
}

TEST_P(DialogLayoutTest, EquipmentGridAndHoveredWeaponLieOnTheDialogImage)
{
	const int dx = static_cast<int>(m_spView->GetLayout().m_uiStatisticsDialogX);
	const int dy = static_cast<int>(m_spView->GetLayout().m_uiStatisticsDialogY);
	// Every position the pointer test knows, the fifth row included.
	for (uint32_t position = 0; position < kEquipButtonPositions; ++position)
		ExpectInside(GetEquipButtonRect(dx, dy, position), "screen_equipment", dx, dy, "weapon button");
	// The icon at half size fits its button; at full size it sits in the
	// hovered weapon's panel above the name.
	const Size icon = ImageSize("sprite_weapontype_alienblasterpistol");
	EXPECT_LE(icon.iWidth / 2, static_cast<int>(kEquipButtonWidth));
	EXPECT_LE(icon.iHeight / 2, static_cast<int>(kEquipButtonHeight));
	ExpectInside(DialogRect{dx + 646, dy + 76, dx + 646 + icon.iWidth, dy + 76 + icon.iHeight}, "screen_equipment", dx,
	             dy, "hovered icon");
	EXPECT_LE(76 + icon.iHeight, 190);
	// The statistics block's last row.
	ExpectInside(DialogRect{dx + 657, dy + 240, dx + 940, dy + 240 + 8 * 25 + 20}, "screen_equipment", dx, dy,
	             "statistics block");
}

TEST_P(DialogLayoutTest, TheChangeWeaponButtonIsItsImage)
{
	const int dx = static_cast<int>(m_spView->GetLayout().m_uiStatisticsDialogX);
	const int dy = static_cast<int>(m_spView->GetLayout().m_uiStatisticsDialogY);
	const DialogRect button = GetChangeWeaponButtonRect(dx, dy);
	for (const char* pszImage : {"screen_button_changeweapon", "screen_button_changeweapon_mouseover"})
	{
		EXPECT_EQ(ImageSize(pszImage).iWidth, button.iRight - button.iLeft) << pszImage;
		EXPECT_EQ(ImageSize(pszImage).iHeight, button.iBottom - button.iTop) << pszImage;
	}
	ExpectInside(button, "screen_unitstats", dx, dy, "change-weapon button");
	const Size portrait = ImageSize("screen_unitstats_worker");
	ExpectInside(DialogRect{dx + 32, dy + 18, dx + 32 + portrait.iWidth, dy + 18 + portrait.iHeight},
	             "screen_unitstats", dx, dy, "portrait");
	// The badge stands between the portrait and the name.
	EXPECT_LE(32 + portrait.iWidth, 197);
	EXPECT_LE(197 + ImageSize("hud_unit_level1").iWidth, 297);
	const Size icon = ImageSize("sprite_weapontype_alienblasterpistol");
	ExpectInside(DialogRect{dx + 676, dy + 16, dx + 676 + icon.iWidth, dy + 16 + icon.iHeight}, "screen_unitstats", dx,
	             dy, "weapon icon");

	// As drawn: the button's image at the zone's corner.
	m_spView->GetWorldMap().AllocateWorld(4, 8, 8);
	m_spView->GetEntityManager().GetEntityContainer().Initialise(8, 8);
	m_spView->GetWorldMap().GetBlockAt(1, 3, 3)->SetType(eBlockGrass);
	ASSERT_TRUE(m_spView->GetEntityManager().SpawnAlienWorker(3, 3, 1));
	std::shared_ptr<ICharacterEntity> spWorker;
	ASSERT_TRUE(m_spView->GetEntityManager().GetEntity(EntityPos(3, 3, 1), spWorker));
	m_spView->GetSelection().AddUnit(spWorker);
	m_spView->OpenUnitStatisticsDialog();
	m_spView->SetPointer(button.iLeft, button.iTop);
	m_spView->DrawUnitStatisticsDialog();
	const auto drawn = m_Painter.FindImages(m_Resources.m_uiScreenButtonChangeweaponMouseover);
	ASSERT_EQ(drawn.size(), 1u);
	EXPECT_EQ(drawn[0].iX, button.iLeft);
	EXPECT_EQ(drawn[0].iY, button.iTop);
}

TEST_P(DialogLayoutTest, UnitPanelFramesHoldTheirZones)
{
	const int h = GetParam().iHeight;
	// The single-unit frame at (4, H - 63) holds the information bar's zone.
	ExpectInside(DialogRect{7, h - 63 + 1, 184, h}, "hud_frame_unitstats_singleselected", 4, h - 63, "single panel");
	// The group frames reach exactly as high as their click zones.
	EXPECT_EQ(ImageSize("hud_frame_unitstats_multiselected1row").iHeight, static_cast<int>(GetGroupPanelDepth(4)));
	EXPECT_EQ(ImageSize("hud_frame_unitstats_multiselected2row").iHeight, static_cast<int>(GetGroupPanelDepth(5)));
	const int top = GetGroupPanelTop(8, static_cast<uint32_t>(h));
	for (uint32_t slot = 1; slot <= 8; ++slot)
	{
		const int x = GetGroupSlotX(slot) + 5;
		const int y = GetGroupSlotY(top, slot);
		ExpectInside(DialogRect{x, y, x + 41, y + 32}, "hud_frame_unitstats_multiselected2row", 4, top, "slot");
		const Size preview = ImageSize("hud_unit_preview_worker");
		EXPECT_LE(GetGroupSlotX(slot) + 14 + preview.iWidth, x + 41) << slot;
	}
	EXPECT_LE(static_cast<int>(kGroupPanelRight), 4 + ImageSize("hud_frame_unitstats_multiselected2row").iWidth);
	// Each button is its zone's size.
	for (const char* pszImage : {"hud_main_button_background", "hud_main_unit_stats_active"})
	{
		EXPECT_EQ(ImageSize(pszImage).iWidth, static_cast<int>(kUnitPanelButtonStep)) << pszImage;
		EXPECT_EQ(ImageSize(pszImage).iHeight, static_cast<int>(kUnitPanelButtonsFromBottom)) << pszImage;
	}
}

TEST_P(DialogLayoutTest, BuildCardsFitBetweenTheBars)
{
	const int y0 = static_cast<int>(m_spView->GetLayout().m_uiHudBuildCardsY);
	const Size card = ImageSize("hud_buildoptions_buildcard_selected");
	EXPECT_EQ(card.iWidth, ImageSize("hud_buildoptions_buildcard").iWidth);
	EXPECT_EQ(card.iHeight, 83);
	// The strip from two cards above to two below, clear of the 35-pixel bars.
	EXPECT_GE(y0 - 170, 35);
	EXPECT_LE(y0 + 170 + card.iHeight, GetParam().iHeight - 35);
	// The price's second column ends inside the card.
	EXPECT_LE(153 + 30 + 40, 11 + card.iWidth);
}

// Pixels as the engine's painter puts them: the hovered card's outline on
// the pixels of its edges, the dim over the whole display.
TEST_P(DialogLayoutTest, TheEnginePainterDrawsOutlinesOnTheEdgePixels)
{
	ALLEGRO_BITMAP* pTarget = al_create_bitmap(GetParam().iWidth, GetParam().iHeight);
	ASSERT_NE(pTarget, nullptr);
	ALLEGRO_BITMAP* pPrevious = al_get_target_bitmap();
	al_set_target_bitmap(pTarget);
	al_clear_to_color(al_map_rgb(0, 0, 0));

	m_spView->GetWorldMap().AllocateWorld(4, 8, 8);
	m_spView->GetEntityManager().GetEntityContainer().Initialise(8, 8);
	m_spView->GetWorldMap().GetBlockAt(1, 3, 3)->SetType(eBlockGrass);
	m_spView->GetWorldMap().GetBlockAt(1, 3, 3)->SetSprite(eSpriteMutationPad);
	ASSERT_TRUE(m_spView->GetEntityManager().SpawnAlienWorker(3, 3, 1));
	std::shared_ptr<ICharacterEntity> spWorker;
	ASSERT_TRUE(m_spView->GetEntityManager().GetEntity(EntityPos(3, 3, 1), spWorker));
	m_spView->GetSelection().AddUnit(spWorker);
	const uint32_t dx = m_spView->GetLayout().m_uiMutationDialogX;
	const uint32_t dy = m_spView->GetLayout().m_uiMutationDialogY;
	const DialogRect card = GetMutationCardRect(dx, dy, 1);
	m_spView->SetPointer(card.iLeft + 150, card.iTop + 200);
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	m_spView->SetPanelPainter(nullptr);
	m_spView->DrawMutationDialog();
	m_spView->SetPanelPainter(&m_Painter);

	const auto pixel = [](int x, int y) {
		unsigned char r = 0;
		unsigned char g = 0;
		unsigned char b = 0;
		al_unmap_rgb(al_get_pixel(al_get_target_bitmap(), x, y), &r, &g, &b);
		return ColourRGB{r, g, b};
	};
	// The outline's corners and its middle edges, on the pixels of the box's
	// corners as drawn, where the pointer zone ends.
	for (const auto& [x, y] : {std::pair{card.iLeft, card.iTop}, std::pair{card.iRight, card.iBottom},
	                           std::pair{card.iLeft + 150, card.iTop}, std::pair{card.iLeft, card.iTop + 200}})
		EXPECT_EQ(pixel(x, y), PanelColours::kPaleBlue) << x << ", " << y;
	// Far from the dialog only the dim shows: black stays black.
	EXPECT_EQ(pixel(2, 2), PanelColours::kBlack);

	al_set_target_bitmap(pPrevious);
	al_destroy_bitmap(pTarget);
}

INSTANTIATE_TEST_SUITE_P(Displays, DialogLayoutTest, ::testing::Values(Size{1024, 768}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
	                         return std::to_string(info.param.iWidth) + "x" + std::to_string(info.param.iHeight);
                         });
