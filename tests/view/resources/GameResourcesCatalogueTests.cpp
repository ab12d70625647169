/*
 * Loads the real catalogue through an engine and checks what came out of it: which files were
 * loaded and in what order, which handles were filled, how animations are numbered, which images
 * are shared, and the copied pixels of the tile guide. An observer records each load as it
 * happens, and the tests compare that record with the names list and with the handles in
 * GameResources. The catalogue is loaded once and then only read, so the tests do not depend on
 * their order. Without a display the fixture skips its tests; the manifest test needs none and
 * runs anyway.
 */
#include "engine/KelvraEngine.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/view/resources/CatalogueNames.h"
#include "tests/view/resources/StagedCatalogue.h"
#include "view/resources/GameResourceLookups.h"
#include "tests/engine/IdleReceiver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <unistd.h>

namespace
{
	class CRecordingLoads : public IResourceLoadObserver
	{
	public:
		// Appends a copy of each report, so the position in the list is the order of loading,
		// which the names list is later compared with.
		void OnResourceLoaded(const ResourceLoad& load) override { m_vecLoads.push_back(load); }
		std::vector<ResourceLoad> m_vecLoads;
	};

	// One engine with the whole catalogue loaded from the stage folder,
	// shared by the tests of this file (loading takes a while), with the
	// loads it reported.
	struct LoadedCatalogue
	{
		CRecordingLoads loads;
		// Not owned: it points to the object kept by GetStagedCatalogue and is null until
		// SharedCatalogue has filled it in, so Engine() must not be called earlier.
		StagedCatalogue* pStaged = nullptr;
		bool bStarted = false;
		CKelvraEngine& Engine() const { return pStaged->engine; }
	};

	LoadedCatalogue* SharedCatalogue()
	{
		// The lambda runs once, on the first call. The object is never deleted, so the observer
		// inside it stays valid until the process ends.
		static LoadedCatalogue* s_pCatalogue = [] {
			auto* pCatalogue = new LoadedCatalogue;
			// GetStagedCatalogue uses the observer of its first call only. If other code in the
			// same program had called it before, the list of loads would stay empty.
			pCatalogue->pStaged = &GetStagedCatalogue("Tavrok Catalogue Test", &pCatalogue->loads);
			pCatalogue->bStarted = pCatalogue->pStaged->bStarted;
			return pCatalogue;
		}();
		return s_pCatalogue;
	}

	class GameResourcesCatalogue : public ::testing::Test
	{
	protected:
		// A skip or a failed ASSERT in SetUp keeps the test body from running. That is why
		// Resources() and Loads() can use their pointers without checking them.
		void SetUp() override
		{
			if (!HasDisplay())
				GTEST_SKIP() << "no display";
			m_pCatalogue = SharedCatalogue();
			ASSERT_TRUE(m_pCatalogue->bStarted) << "the engine did not start in the stage folder";
			ASSERT_TRUE(m_pCatalogue->pStaged->spResources);
		}

		const GameResources& Resources() const { return *m_pCatalogue->pStaged->spResources; }
		const std::vector<ResourceLoad>& Loads() const { return m_pCatalogue->loads.m_vecLoads; }

		LoadedCatalogue* m_pCatalogue = nullptr;
	};

	// Copies the handle part into a vector in which element i is the i-th handle in memory, the
	// same numbering that IndexInBlock gives.
	std::vector<uint32_t> HandleBlock(const GameResources& resources)
	{
		std::vector<uint32_t> handles(sizeof(GameResourceHandles) / sizeof(uint32_t));
		std::memcpy(handles.data(), static_cast<const GameResourceHandles*>(&resources), sizeof(GameResourceHandles));
		return handles;
	}

	// Divides the byte distance from the start of the handle part by four, so a field 12 bytes in
	// has index 3. The field must belong to the handle part of this same object.
	size_t IndexInBlock(const GameResources& resources, const uint32_t* pField)
	{
		return static_cast<size_t>(reinterpret_cast<const char*>(pField) -
		                           reinterpret_cast<const char*>(static_cast<const GameResourceHandles*>(&resources))) /
		       sizeof(uint32_t);
	}
}

TEST(CatalogueNamesList, EveryFileItNamesIsInTheAssetManifest)
{
	CatalogueNames names;
	ASSERT_TRUE(ReadCatalogueNames(names));
	std::set<std::string> manifest;
	std::ifstream file(SourcePath("data/assets/manifest.txt"));
	ASSERT_TRUE(file);
	for (std::string line; std::getline(file, line);)
	{
		std::istringstream words(line);
		std::string path;
		// Only the first word of a line is the path. A blank line yields no word, and a line
		// starting with # is a comment.
		if (words >> path && path[0] != '#')
			manifest.insert(path);
	}
	std::vector<std::string> lines = names.m_vecCatalogueLoads;
	// Splash images are listed apart from the catalogue loads, so they are put into the same line
	// form for FilesOfLine to read.
	for (const std::string& splash : names.m_vecSplashImages)
		lines.push_back("image " + splash);
	for (const std::string& line : lines)
	{
		for (const std::string& path : FilesOfLine(line))
			EXPECT_TRUE(manifest.count(path)) << path << " (from \"" << line << "\") is not in the manifest";
	}
}

TEST_F(GameResourcesCatalogue, LoadsEveryFileOfTheNamesListInItsOrder)
{
	CatalogueNames names;
	ASSERT_TRUE(ReadCatalogueNames(names));
	std::vector<std::string> made;
	for (const ResourceLoad& load : Loads())
		made.push_back(DescribeLoad(load));

	// One missing file would shift each load after it, so the comparison stops at the first
	// difference. The sizes are compared afterwards, because a list that merely ends early has no
	// differing line.
	const size_t common = std::min(made.size(), names.m_vecCatalogueLoads.size());
	for (size_t i = 0; i < common; ++i)
		ASSERT_EQ(made[i], names.m_vecCatalogueLoads[i]) << "load " << i << " differs";
	EXPECT_EQ(made.size(), names.m_vecCatalogueLoads.size());
	EXPECT_FALSE(m_pCatalogue->Engine().HasFatalErrorBeenRaised()) << "a file failed to load";
}

TEST_F(GameResourcesCatalogue, EveryLoadGaveAHandle)
{
	for (const ResourceLoad& load : Loads())
	{
		EXPECT_NE(load.m_uiHandle, 0u) << DescribeLoad(load);
		// An animation also carries the handles of its frames, and one missing frame would not
		// show in the animation's own handle.
		for (uint32_t frame : load.m_vecFrameHandles)
			EXPECT_NE(frame, 0u) << DescribeLoad(load);
	}
}

TEST_F(GameResourcesCatalogue, EveryHandleFieldIsFilledButTheUnusedOnes)
{
	const GameResources& r = Resources();
	std::set<size_t> unused;
	// The unused run starts at this field and is as long as one EntityGraphics. It covers exactly
	// record 3 only while m_uiBodyWest is the first field; otherwise it would spill into record 4,
	// whose handles must be filled.
	const uint32_t* pUnusedRecord = &r.m_arrEntityGraphics[3].m_uiBodyWest;
	for (size_t i = 0; i < sizeof(EntityGraphics) / sizeof(uint32_t); ++i)
		unused.insert(IndexInBlock(r, pUnusedRecord) + i);
	// The last weapon record stands for being unarmed, so it has pictures but no firing sound.
	unused.insert(IndexInBlock(r, &r.m_arrWeapons[GameResources::kWeaponCount - 1].m_uiFiringSound));

	const std::vector<uint32_t> handles = HandleBlock(r);
	for (size_t i = 0; i < handles.size(); ++i)
	{
		// Unused handles must be 0, not merely ignored, so that a load stored in the wrong field
		// shows up here.
		if (unused.count(i))
			EXPECT_EQ(handles[i], 0u) << "handle " << i << " should stay empty";
		else
			EXPECT_NE(handles[i], 0u) << "handle " << i << " of the catalogue was never filled";
	}

	// The lists lie outside the handle block, so the scan above does not see them. Their sizes are
	// asserted first because the night track check below indexes into them.
	ASSERT_EQ(r.m_vecDayMusic.size(), 3u);
	ASSERT_EQ(r.m_vecNightMusic.size(), 2u);
	ASSERT_EQ(r.m_vecUnitLevelBadges.size(), 5u);
	ASSERT_EQ(r.m_vecUnitLevelBadgesSmall.size(), 5u);
	for (const auto* pList : {&r.m_vecDayMusic, &r.m_vecNightMusic, &r.m_vecUnitLevelBadges, &r.m_vecUnitLevelBadgesSmall})
		for (uint32_t handle : *pList)
			EXPECT_NE(handle, 0u);
	EXPECT_EQ(r.m_vecNightMusic[0], r.m_vecDayMusic[2] + 1) << "night tracks load after the day tracks";
}

TEST_F(GameResourcesCatalogue, NinetySevenAnimationsCountingDownFromTheTop)
{
	std::set<uint32_t> handles;
	uint32_t looping8 = 0;
	uint32_t looping1 = 0;
	uint32_t oneShot = 0;
	for (const ResourceLoad& load : Loads())
	{
		if (load.m_eKind != eResourceLoadAnimation)
			continue;
		handles.insert(load.m_uiHandle);
		// An animation with any other speed adds to none of the counters, which leaves the totals
		// below short of 67 + 9 + 21 = 97.
		if (!load.m_bLoop)
			oneShot += load.m_uiTicksPerFrame == 1 ? 1 : 0;
		else if (load.m_uiTicksPerFrame == 8)
			++looping8;
		else if (load.m_uiTicksPerFrame == 1)
			++looping1;
	}
	ASSERT_EQ(handles.size(), 97u);
	// The set is sorted, so its last element is the highest handle. 97 different values from
	// 0xFFFFFFFF down to 0xFFFFFFFF - 96 leave no gap between them.
	EXPECT_EQ(*handles.rbegin(), 0xFFFFFFFFu);
	EXPECT_EQ(*handles.begin(), 0xFFFFFFFFu - 96u);
	EXPECT_EQ(looping8, 67u);
	EXPECT_EQ(looping1, 9u);
	EXPECT_EQ(oneShot, 21u);
}

TEST_F(GameResourcesCatalogue, SharedImagesHoldOneHandle)
{
	const GameResources& r = Resources();
	// All seven stores show the same picture when empty, and loading it for each of them must give
	// the one handle.
	for (const StoreGraphics* pStore : {&r.m_storeDirt, &r.m_storeSand, &r.m_storeStone, &r.m_storeSnow,
	                                    &r.m_storeMinerals, &r.m_storeRareMinerals})
		EXPECT_EQ(pStore->m_uiEmpty, r.m_storeBiomass.m_uiEmpty);

	const WeaponResource& unarmed = r.m_arrWeapons[GameResources::kWeaponCount - 1];
	for (uint32_t facing : {unarmed.m_uiSouth, unarmed.m_uiWest, unarmed.m_uiEast, unarmed.m_uiNorthWest,
	                        unarmed.m_uiNorthEast, unarmed.m_uiSouthWest, unarmed.m_uiSouthEast})
		EXPECT_EQ(facing, unarmed.m_uiNorth);

	// The alarm lights rest on the image before them; the power-core warning
	// blinks back to the plain icon.
	for (const ResourceLoad& load : Loads())
	{
		if (load.m_uiHandle == r.m_uiSpriteAlarmlightAnim || load.m_uiHandle == r.m_uiSpriteAlarmlightAnim2)
		{
			const uint32_t resting =
				load.m_uiHandle == r.m_uiSpriteAlarmlightAnim ? r.m_uiSpriteAlarmlight01 : r.m_uiSpriteAlarmlight06;
			// Of the nine frames the first five must be the resting image; the other four are not
			// checked.
			ASSERT_EQ(load.m_vecFrameHandles.size(), 9u);
			for (size_t i = 0; i < 5; ++i)
				EXPECT_EQ(load.m_vecFrameHandles[i], resting);
		}
		if (load.m_uiHandle == r.m_uiHudIconPowercoreWarningAnim)
		{
			ASSERT_EQ(load.m_vecFrameHandles.size(), 2u);
			EXPECT_EQ(load.m_vecFrameHandles[1], r.m_uiHudIconPowercore);
		}
	}
}

TEST_F(GameResourcesCatalogue, EveryLookUpGivesAHandle)
{
	const GameResources& r = Resources();
	for (uint32_t sound = 1; sound <= eGameSoundLast; ++sound)
		EXPECT_NE(GetGameSoundHandle(static_cast<EGameSound>(sound), r), 0u) << "sound " << sound;
	for (uint32_t type = 0; type < kWeaponTypeCount; ++type)
		EXPECT_NE(GetWeaponTypeIcon(static_cast<EWeaponType>(type), r), 0u) << "weapon " << type;
	// Mutation 0 is left out because it falls back to the worker's preview and would pass without
	// proving anything about the catalogue.
	for (uint32_t mutation = 1; mutation <= 4; ++mutation)
		EXPECT_NE(GetMutationPreviewImage(static_cast<EMutation>(mutation), r), 0u);
	for (uint32_t level = 1; level <= 5; ++level)
	{
		EXPECT_NE(GetDamageOverlayTop(r, level), 0u);
		EXPECT_NE(GetDamageOverlayLeft(r, level), 0u);
		EXPECT_NE(GetDamageOverlayRight(r, level), 0u);
	}
	// Record 3 is skipped because its handles are 0. The offsets below are those with a picture;
	// any other would end the process.
	for (uint32_t record : {0u, 1u, 2u, 4u, 5u, 6u, 7u})
	{
		for (uint32_t offset : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 98u, 99u})
			EXPECT_NE(GetEntityGraphicsHandle(offset, r.m_arrEntityGraphics[record]), 0u) << record << " " << offset;
	}
}

TEST_F(GameResourcesCatalogue, TheMouseMapIsCopiedAndLeftUnlocked)
{
	ALLEGRO_BITMAP* pGuide = m_pCatalogue->Engine().GetBitmap(Resources().m_uiTileGuide);
	ASSERT_NE(pGuide, nullptr);
	EXPECT_FALSE(al_is_bitmap_locked(pGuide)) << "a locked bitmap hangs the display's destruction";

	const TileGuidePixels& pixels = Resources().m_tileGuidePixels;
	ASSERT_EQ(pixels.m_uiWidth, 64u);
	ASSERT_EQ(pixels.m_uiHeight, 32u);
	// The four corners outside the diamond, then its middle.
	EXPECT_EQ(pixels.RedAt(0, 0), 255);
	EXPECT_EQ(pixels.RedAt(63, 0), 254);
	EXPECT_EQ(pixels.RedAt(0, 31), 253);
	EXPECT_EQ(pixels.RedAt(63, 31), 252);
	// Each corner has its own red value from 252 to 255, so anything lower means the point is
	// inside the diamond.
	EXPECT_LT(pixels.RedAt(32, 16), 252);
	// One column too far must give 0. In a copy stored row by row, an unchecked x of 64 would read
	// the first pixel of the next row.
	EXPECT_EQ(pixels.RedAt(64, 0), 0);
	EXPECT_EQ(pixels.RedAt(-1, 5), 0);
	// Compares the copy with the engine's own bitmap on a grid of 7 rows by 10 columns.
	for (int y = 0; y < 32; y += 5)
		for (int x = 0; x < 64; x += 7)
			EXPECT_EQ(m_pCatalogue->Engine().GetPixelColour(Resources().m_uiTileGuide, x, y).r, pixels.RedAt(x, y));
}
