/*
 * Checks the painted interface images against the manifest, against the layout sizes written down
 * here, and against each other. ReadManifestImages and ExpectedSize supply the expectations, Paint
 * supplies the bitmaps, and most comparisons run on the RGBA bytes from Pixels. DifferentShare
 * measures how far two images are apart, and Luminance judges whether text stays readable on them.
 * The last tests cover repeatability across threads, a missing font and the caller's drawing
 * state.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "tests/tools/interfaceart/InterfaceArtFixture.h"
#include "tools/assetgen/ui/InterfaceArt.h"

namespace
{
	struct ImageSize
	{
		int iWidth;
		int iHeight;
	};

	// The size every interface image must have, derived from where the game
	// draws it and where its click zones lie.
	ImageSize ExpectedSize(const std::string& strName)
	{
		static const std::map<std::string, ImageSize> fixed = {
			// Pause and play buttons at (9, 11) and (59, 11) inside a frame at (4, 0).
			{"hud_frame_gamesstatebuttons", {108, 68}},
			// Seven 50-wide click zones 60 apart, y 17 to 63.
			{"hud_frame_topbuttons", {410, 68}},
			// Drawn at (W - 234, 0); offers stack from y 68.
			{"hud_frame_supplyship", {234, 68}},
			// Drawn at (W - 369, H - 69).
			{"hud_frame_resources", {369, 69}},
			// Stats click zone x 6..184, panels at H - 63, H - 96 and H - 134.
			{"hud_frame_unitstats_singleselected", {182, 63}},
			{"hud_frame_unitstats_multiselected1row", {182, 96}},
			{"hud_frame_unitstats_multiselected2row", {182, 134}},
			// Button pictures at 190 + 60 k, H - 64.
			{"hud_main_button_background", {60, 64}},
			// Hover labels centred on H - 90, wide enough for their names; the
			// wider one is centred 52 pixels from the display's right edge.
			{"hud_icon_label", {88, 26}},
			{"hud_icon_labelrm", {104, 26}},
			// Supply-ship offer rows 66 apart, 234 wide.
			{"hud_supplyship_offercard", {234, 66}},
			// Cards 85 apart at x 11, costs up to x 153 + 30 + digits.
			{"hud_buildoptions_buildcard", {232, 83}},
			{"hud_buildoptions_buildcard_selected", {232, 83}},
			{"hud_buildoptions_buildcard_arrowup", {40, 24}},
			{"hud_buildoptions_buildcard_arrowdown", {40, 24}},
			// Cards span x 17..937 and the cost row reaches y ~505.
			{"screen_mutate", {946, 520}},
			// Weapon values from x 835 (about 100 wide) and the button to y 462;
			// both dialogs share one corner.
			{"screen_unitstats", {960, 480}},
			{"screen_equipment", {960, 480}},
			{"screen_button_changeweapon", {176, 32}},
			{"screen_button_changeweapon_mouseover", {176, 32}},
			{"titlescreen_background", {1024, 1024}},
			// Centred on H / 8, above the slot frames at 2 H / 5 - 56.
			{"title_splash", {600, 180}},
			// At (slot x - 100, slot top), left of the slot frames.
			{"title_selectslot", {92, 265}},
			{"title_gameslot_frame", {288, 112}},
			{"title_gameslot_frame_selected", {288, 112}},
			{"splashscreen", {800, 450}},
			// The launcher dialog's banner control.
			{"launcher_banner", {306, 100}},
			{"launcher_icon", {64, 64}},
			{"selected_tile_frame", {64, 32}},
		};
		// Exact names must be looked up before the prefixes, because some match both:
		// hud_supplyship_offercard is 66 high here but would become 68 high through
		// hud_supplyship_.
		const auto it = fixed.find(strName);
		if (it != fixed.end())
		{
			return it->second;
		}
		// Searching backwards from position 0 can only match at the very start of the name.
		auto starts = [&](const char* szPrefix) { return strName.rfind(szPrefix, 0) == 0; };
		if (starts("sprite_mapview_alert"))
		{
			return {64, 64};
		}
		if (starts("sprite_weapontype_"))
		{
			// Full size at (646, 76) with the name centred 121 to the right;
			// half size fills a 128 x 50 button.
			return {240, 100};
		}
		if (starts("hud_unit_preview_"))
		{
			// At (x + 14, y - 1) in a 41 x 32 slot, right of the slot bars.
			return {27, 32};
		}
		if (starts("hud_main_unit_"))
		{
			return {60, 64};
		}
		if (starts("hud_unit_small_level"))
		{
			return {24, 24};
		}
		if (starts("hud_unit_level"))
		{
			// At (197, 20) with the name at x 297.
			return {90, 90};
		}
		if (starts("hud_main_button_"))
		{
			return {48, 48};
		}
		if (starts("hud_icon_"))
		{
			// Icons at (x + 18, H - 62) with the amount centred at x + 30, H - 34.
			return {24, 24};
		}
		if (starts("hud_supplyship_"))
		{
			return {234, 68};
		}
		if (starts("screen_unitstats_"))
		{
			// Portraits at (32, 18), left of the badge at x 197.
			return {150, 136};
		}
		if (starts("title_"))
		{
			// Menu rows 70 apart, hit area 50 high, centred at W / 2.
			return {200, 50};
		}
		// Zero marks a name without a known size. No painted image can match it, so a new image
		// needs an entry above.
		return {0, 0};
	}

	// One image line of the manifest with the heading it stands under. The sizes stay 0 when the
	// line gives none.
	struct ManifestImage
	{
		std::string strSection;
		std::string strName;
		int iWidth = 0;
		int iHeight = 0;
	};

	std::vector<ManifestImage> ReadManifestImages()
	{
		std::vector<ManifestImage> vecImages;
		// A file that cannot be opened yields an empty list, which the size test rejects before
		// its loop.
		std::ifstream file(TAVROK_TEST_MANIFEST);
		std::string strLine;
		std::string strSection;
		while (std::getline(file, strLine))
		{
			if (strLine.empty())
			{
				continue;
			}
			// A heading holds for all lines up to the next one, so only the last # line before an
			// image counts.
			if (strLine[0] == '#')
			{
				strSection = strLine;
				continue;
			}
			std::istringstream words(strLine);
			std::string strPath;
			ManifestImage image;
			words >> strPath >> image.iWidth >> image.iHeight;
			// The folder and the extension take 8 characters, so a longer path leaves a name that
			// is not empty: res/tile0.png has 13 and gives the 5 characters of tile0.
			if (strPath.size() > 8 && strPath.rfind("res/", 0) == 0 && strPath.substr(strPath.size() - 4) == ".png")
			{
				image.strSection = strSection;
				image.strName = strPath.substr(4, strPath.size() - 8);
				vecImages.push_back(image);
			}
		}
		return vecImages;
	}

	// Sections of the asset list whose images are all interface images,
	// except the unit markers, which belong to the world art.
	bool IsInterfaceSection(const ManifestImage& image)
	{
		// These are looked for anywhere in the heading, with case respected. Rewording a heading
		// in the manifest can drop its images from the size test, whose final count then no longer
		// agrees.
		static const char* const keys[] = {"weapon-type icons", "map-view alert", "HUD", "dialog screens", "title and credits",
			"outside the catalogue", "Launcher"};
		const bool bSection = std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return image.strSection.find(k) != std::string::npos; });
		const bool bMarker = image.strName.find("_marker_") != std::string::npos;
		return bSection && !bMarker;
	}

	// Share of pixels whose colour or opacity differs noticeably.
	double DifferentShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
	{
		// Images of different size, and empty ones, count as wholly different. A failed paint
		// would therefore look like a clear difference, so callers should rule out null bitmaps
		// first.
		if (a.size() != b.size() || a.empty())
		{
			return 1.0;
		}
		size_t uiDifferent = 0;
		for (size_t i = 0; i < a.size(); i += 4)
		{
			int iMax = 0;
			for (int c = 0; c < 4; ++c)
			{
				// The bytes are promoted to int before subtracting, so the difference can go below
				// zero. The largest of the four channels decides, not their sum.
				iMax = std::max(iMax, std::abs(a[i + c] - b[i + c]));
			}
			if (iMax > 24)
			{
				++uiDifferent;
			}
		}
		return static_cast<double>(uiDifferent) / (a.size() / 4);
	}

	// Relative luminance as in WCAG, from 0 for black to 1 for white. The channels go in as sRGB
	// values from 0 to 1, and lin removes the sRGB curve first: 0.5 becomes about 0.21.
	double Luminance(double r, double g, double b)
	{
		auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
		return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
	}
}

TEST_F(InterfaceArtTest, EveryInterfaceImageOfTheManifestIsPaintedAtItsSize)
{
	const std::vector<ManifestImage> vecImages = ReadManifestImages();
	ASSERT_FALSE(vecImages.empty());
	int iChecked = 0;
	for (const ManifestImage& image : vecImages)
	{
		if (!IsInterfaceSection(image))
		{
			continue;
		}
		++iChecked;
		// The owner frees the bitmap even when an ASSERT below leaves the test early.
		CPaintedImage painted(Paint(image.strName));
		ASSERT_NE(painted.Get(), nullptr) << image.strName;
		const ImageSize expected = ExpectedSize(image.strName);
		EXPECT_EQ(al_get_bitmap_width(painted.Get()), expected.iWidth) << image.strName;
		EXPECT_EQ(al_get_bitmap_height(painted.Get()), expected.iHeight) << image.strName;
		// The size in the manifest is optional. Where it is given, it must agree with the painted
		// image as well as with the table above.
		if (image.iWidth > 0)
		{
			EXPECT_EQ(al_get_bitmap_width(painted.Get()), image.iWidth) << image.strName << " (manifest size)";
			EXPECT_EQ(al_get_bitmap_height(painted.Get()), image.iHeight) << image.strName << " (manifest size)";
		}
	}
	// Catches the opposite case: an image the painter lists but the loop did not meet, for example
	// because it stands under another heading.
	EXPECT_EQ(iChecked, static_cast<int>(ListInterfaceImages().size()));
}

TEST_F(InterfaceArtTest, PaintsOnlyImagesTheManifestLists)
{
	// Holds the names from all sections, so this test does not depend on the wording of the
	// headings.
	std::set<std::string> setManifest;
	for (const ManifestImage& image : ReadManifestImages())
	{
		setManifest.insert(image.strName);
	}
	for (const std::string& strName : ListInterfaceImages())
	{
		EXPECT_TRUE(setManifest.count(strName)) << strName << " is painted but not in the manifest";
		EXPECT_GT(ExpectedSize(strName).iWidth, 0) << strName << " has no expected size";
	}
}

TEST_F(InterfaceArtTest, LeavesWorldArtAndUnknownNamesToOthers)
{
	for (const char* szName : {"tile0", "tile_guide", "selected_entity_marker_1", "sprite_alien_timeorb_1", "entity_alien_worker_body_north",
			 "no_such_image", ""})
	{
		// Null is how the painter turns down a name that is not its own.
		EXPECT_EQ(Paint(szName), nullptr) << szName;
	}
}

struct VariantPair
{
	const char* szFirst;
	const char* szSecond;
};

// Takes Paint and Pixels from the fixture and the pair from gtest. The inherited suite set-up runs
// again for this suite.
class InterfaceVariantTest : public InterfaceArtTest, public ::testing::WithParamInterface<VariantPair>
{
};

TEST_P(InterfaceVariantTest, VariantsLookVisiblyDifferent)
{
	CPaintedImage first(Paint(GetParam().szFirst));
	CPaintedImage second(Paint(GetParam().szSecond));
	ASSERT_NE(first.Get(), nullptr);
	ASSERT_NE(second.Get(), nullptr);
	// More than 5 percent of the pixels must differ, which for a 24 x 24 icon means at least 29 of
	// 576.
	EXPECT_GT(DifferentShare(Pixels(first.Get()), Pixels(second.Get())), 0.05) << GetParam().szFirst << " vs " << GetParam().szSecond;
}

// Builds the readable part of the test name. gtest accepts only letters, digits and underscores
// there, and the names must be unique, so the same pair must not be listed twice.
std::string VariantName(const ::testing::TestParamInfo<VariantPair>& info)
{
	std::string strName = std::string(info.param.szFirst) + "_vs_" + info.param.szSecond;
	for (char& c : strName)
	{
		// isalnum is undefined for negative values, which a plain char can have.
		if (!std::isalnum(static_cast<unsigned char>(c)))
		{
			c = '_';
		}
	}
	return strName;
}

// A test from this list is called, for example,
// States/InterfaceVariantTest.VariantsLookVisiblyDifferent/hud_unit_level4_vs_hud_unit_level5,
// which can be used in a gtest filter.
INSTANTIATE_TEST_SUITE_P(States, InterfaceVariantTest,
	::testing::Values(VariantPair{"hud_main_unit_regen_active", "hud_main_unit_regen_inactive"},
		VariantPair{"hud_main_unit_mutate_active", "hud_main_unit_mutate_inactive"},
		VariantPair{"hud_main_unit_mine_active", "hud_main_unit_mine_selected"},
		VariantPair{"hud_main_unit_build_active", "hud_main_unit_build_selected"},
		VariantPair{"hud_main_button_pause_active1", "hud_main_button_pause_inactive"},
		VariantPair{"hud_main_button_pause_active1", "hud_main_button_pause_active2"},
		VariantPair{"hud_main_button_unpaused_active", "hud_main_button_unpaused_inactive"},
		VariantPair{"hud_icon_powercore", "hud_icon_powercore_warning"},
		VariantPair{"hud_buildoptions_buildcard", "hud_buildoptions_buildcard_selected"},
		VariantPair{"hud_buildoptions_buildcard_arrowup", "hud_buildoptions_buildcard_arrowdown"},
		VariantPair{"screen_button_changeweapon", "screen_button_changeweapon_mouseover"},
		VariantPair{"title_playgame", "title_playgame_selected"},
		VariantPair{"title_delete_game", "title_delete_game_select"},
		VariantPair{"title_gameslot_frame", "title_gameslot_frame_selected"},
		VariantPair{"hud_supplyship_notinrange", "hud_supplyship_available1"},
		VariantPair{"hud_supplyship_approaching1", "hud_supplyship_approaching2"},
		VariantPair{"hud_supplyship_leaving1", "hud_supplyship_leaving2"},
		VariantPair{"hud_unit_small_level1", "hud_unit_small_level2"},
		VariantPair{"hud_unit_level4", "hud_unit_level5"},
		VariantPair{"sprite_mapview_alert_north", "sprite_mapview_alertmpc_north"},
		VariantPair{"sprite_mapview_alertmpc_north", "sprite_mapview_alertppc_north"},
		VariantPair{"sprite_mapview_alert_north", "sprite_mapview_alert_south"},
		VariantPair{"sprite_mapview_alert_levelabove", "sprite_mapview_alert_levelbelow"},
		VariantPair{"sprite_weapontype_humanblasterpistol", "sprite_weapontype_humanblasterautopistol"},
		VariantPair{"sprite_weapontype_alienlancerrifle", "sprite_weapontype_alienheavylancerrifle"},
		VariantPair{"screen_unitstats_worker", "screen_unitstats_scout"},
		VariantPair{"screen_unitstats_warrior", "screen_unitstats_engineer"}),
	VariantName);

TEST_F(InterfaceArtTest, ResourceIconsHaveTheirOwnColours)
{
	static const char* const icons[] = {"hud_icon_resource_biomass", "hud_icon_resource_common_dirt", "hud_icon_resource_common_sand",
		"hud_icon_resource_common_frozen", "hud_icon_resource_stone", "hud_icon_resource_mineral", "hud_icon_resource_raremineral"};
	// Keeps only the pixel copies, so each bitmap can be freed at the end of its round.
	std::vector<std::vector<uint8_t>> vecPixels;
	for (const char* szIcon : icons)
	{
		CPaintedImage icon(Paint(szIcon));
		ASSERT_NE(icon.Get(), nullptr) << szIcon;
		vecPixels.push_back(Pixels(icon.Get()));
	}
	for (size_t i = 0; i < vecPixels.size(); ++i)
	{
		// Starting at i + 1 compares each pair once and never an icon with itself, which makes 21
		// pairs for the seven icons.
		for (size_t j = i + 1; j < vecPixels.size(); ++j)
		{
			// Stricter than for the state variants: at 24 x 24, at least 70 of the 576 pixels must
			// differ.
			EXPECT_GT(DifferentShare(vecPixels[i], vecPixels[j]), 0.12) << icons[i] << " vs " << icons[j];
		}
	}
}

TEST_F(InterfaceArtTest, TitleBackgroundTilesSeamlessly)
{
	CPaintedImage background(Paint("titlescreen_background"));
	ASSERT_NE(background.Get(), nullptr);
	const int w = al_get_bitmap_width(background.Get());
	const int h = al_get_bitmap_height(background.Get());
	const std::vector<uint8_t> vecPixels = Pixels(background.Get());
	auto at = [&](int x, int y, int c) { return static_cast<int>(vecPixels[(static_cast<size_t>(y) * w + x) * 4 + c]); };
	// The step across the wrap must look like any step inside the image.
	auto columnStep = [&](int x0, int x1) {
		// Averages the absolute difference of two columns over all rows and the three colour
		// channels, so the result is in steps of 0 to 255 and does not depend on the height.
		double d = 0;
		for (int y = 0; y < h; ++y)
		{
			for (int c = 0; c < 3; ++c)
			{
				d += std::abs(at(x0, y, c) - at(x1, y, c));
			}
		}
		return d / (h * 3);
	};
	auto rowStep = [&](int y0, int y1) {
		double d = 0;
		for (int x = 0; x < w; ++x)
		{
			for (int c = 0; c < 3; ++c)
			{
				d += std::abs(at(x, y0, c) - at(x, y1, c));
			}
		}
		return d / (w * 3);
	};
	double dInsideColumns = 0;
	double dInsideRows = 0;
	for (int k = 1; k <= 8; ++k)
	{
		// Samples neighbouring pairs at 100, 200 and so on up to 800 and 801, and averages them.
		// The image must be more than 801 pixels wide and high for this.
		dInsideColumns += columnStep(k * 100, k * 100 + 1) / 8;
		dInsideRows += rowStep(k * 100, k * 100 + 1) / 8;
	}
	// Last and first column become neighbours when the image repeats. With an average inside step
	// of 4 the limit is 8; the added 2.0 leaves some room when the picture is almost flat.
	EXPECT_LT(columnStep(w - 1, 0), dInsideColumns * 1.5 + 2.0);
	EXPECT_LT(rowStep(h - 1, 0), dInsideRows * 1.5 + 2.0);
	// Fully opaque, so the wrap never shows the white below.
	for (size_t i = 3; i < vecPixels.size(); i += 4)
	{
		ASSERT_EQ(vecPixels[i], 255);
	}
}

TEST_F(InterfaceArtTest, TitleBackgroundCarriesBlackAndNearWhiteText)
{
	CPaintedImage background(Paint("titlescreen_background"));
	ASSERT_NE(background.Get(), nullptr);
	const std::vector<uint8_t> vecPixels = Pixels(background.Get());
	double dR = 0;
	double dG = 0;
	double dB = 0;
	// Four bytes make one pixel, so this is the pixel count by which the sums are divided.
	const double n = static_cast<double>(vecPixels.size() / 4);
	for (size_t i = 0; i < vecPixels.size(); i += 4)
	{
		dR += vecPixels[i];
		dG += vecPixels[i + 1];
		dB += vecPixels[i + 2];
	}
	// The screens draw it at 0.8 opacity over white.
	auto shown = [&](double sum) { return (sum / n * 0.8 + 255.0 * 0.2) / 255.0; };
	// The mean colour is mixed with white first and only then turned into luminance. A channel
	// mean of 100 becomes (80 + 51) / 255, about 0.51.
	const double dLum = Luminance(shown(dR), shown(dG), shown(dB));
	// WCAG contrast is the lighter luminance plus 0.05 over the darker plus 0.05, and black has
	// luminance 0. The two limits below pull in opposite directions and together leave a luminance
	// between about 0.10 and 0.31.
	const double dBlack = (dLum + 0.05) / 0.05;
	const double dLight = (Luminance(238 / 255.0, 238 / 255.0, 238 / 255.0) + 0.05) / (dLum + 0.05);
	EXPECT_GT(dBlack, 3.0) << "luminance " << dLum;
	EXPECT_GT(dLight, 2.5) << "luminance " << dLum;
}

TEST_F(InterfaceArtTest, SlotFramesAreLightAndLabelsDark)
{
	auto meanLuminance = [&](const char* szName) {
		CPaintedImage image(Paint(szName));
		const std::vector<uint8_t> vecPixels = Pixels(image.Get());
		double dSum = 0;
		double dCount = 0;
		for (size_t i = 0; i < vecPixels.size(); i += 4)
		{
			// Only nearly opaque pixels count, so clear corners and soft edges, whose colour
			// hardly shows, do not shift the mean.
			if (vecPixels[i + 3] > 200)
			{
				dSum += Luminance(vecPixels[i] / 255.0, vecPixels[i + 1] / 255.0, vecPixels[i + 2] / 255.0);
				dCount += 1;
			}
		}
		return dCount > 0 ? dSum / dCount : 0.0;
	};
	// The slot texts are written in (64, 64, 64) and (127, 127, 127).
	EXPECT_GT(meanLuminance("title_gameslot_frame"), 0.5);
	// At a mean of 0.5, text in (64, 64, 64) has a contrast of about 5.4 and text in (127, 127,
	// 127) about 2.1.
	EXPECT_GT(meanLuminance("title_gameslot_frame_selected"), 0.5);
	// HUD texts are white and light blue.
	EXPECT_LT(meanLuminance("hud_icon_label"), 0.1);
	// Below 0.1, white text has a contrast of at least 7, from 1.05 / 0.15.
	EXPECT_LT(meanLuminance("hud_frame_resources"), 0.1);
}

TEST_F(InterfaceArtTest, PaintingIsDeterministicAcrossThreads)
{
	const std::vector<std::string> vecNames = ListInterfaceImages();
	std::vector<std::vector<uint8_t>> vecFirst(vecNames.size());
	for (size_t i = 0; i < vecNames.size(); ++i)
	{
		// The first round runs on the test's own thread and is the reference for the second.
		CPaintedImage image(Paint(vecNames[i]));
		vecFirst[i] = Pixels(image.Get());
		ASSERT_FALSE(vecFirst[i].empty()) << vecNames[i];
	}
	// Paint everything again on four threads at once, as the generator does.
	std::vector<std::vector<uint8_t>> vecSecond(vecNames.size());
	std::vector<std::thread> vecThreads;
	for (int t = 0; t < 4; ++t)
	{
		// The thread number is copied because the loop goes on changing t; everything else is
		// shared by reference.
		vecThreads.emplace_back([&, t]() {
			// Allegro keeps these flags per thread, so the setting made by the suite does not
			// reach the new ones.
			al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
			// Thread 2 paints images 2, 6, 10 and so on. Each result slot belongs to one thread
			// and the vector was sized beforehand, so no lock is needed.
			for (size_t i = t; i < vecNames.size(); i += 4)
			{
				ALLEGRO_BITMAP* pImage = PaintInterfaceImage(vecNames[i], FontPath());
				// A failed paint gives an empty vector here, which cannot equal the first round's
				// pixels and so shows up in the comparison below.
				vecSecond[i] = Pixels(pImage);
				if (pImage)
				{
					al_destroy_bitmap(pImage);
				}
			}
		});
	}
	// All results must be in, and the shared locals no longer in use, before the comparison
	// starts.
	for (std::thread& thread : vecThreads)
	{
		thread.join();
	}
	for (size_t i = 0; i < vecNames.size(); ++i)
	{
		// Compares every byte without tolerance, unlike DifferentShare, which ignores channel
		// differences up to 24.
		EXPECT_TRUE(vecFirst[i] == vecSecond[i]) << vecNames[i] << " differs between two paints";
	}
}

TEST_F(InterfaceArtTest, PaintsWithoutLabelsWhenTheFontIsMissing)
{
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
	// A path that cannot be loaded must cost only the label, not the image or its size.
	ALLEGRO_BITMAP* pImage = PaintInterfaceImage("title_playgame", "/nonexistent/font.ttf");
	ASSERT_NE(pImage, nullptr);
	EXPECT_EQ(al_get_bitmap_width(pImage), 200);
	EXPECT_EQ(al_get_bitmap_height(pImage), 50);
	CPaintedImage labelled(Paint("title_playgame"));
	// Shows that the label was really left out: more than 200 of the 10000 pixels must differ from
	// the labelled image.
	EXPECT_GT(DifferentShare(Pixels(pImage), Pixels(labelled.Get())), 0.02);
	al_destroy_bitmap(pImage);
}

TEST_F(InterfaceArtTest, LeavesTheCallersDrawingStateAlone)
{
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
	ALLEGRO_BITMAP* pOwn = al_create_bitmap(4, 4);
	ASSERT_NE(pOwn, nullptr);
	// A target of the test's own makes a change visible, since the painter has to put back exactly
	// this bitmap.
	al_set_target_bitmap(pOwn);
	CPaintedImage image(Paint("hud_icon_label"));
	EXPECT_EQ(al_get_target_bitmap(), pOwn);
	// Masked, so that only the memory bitmap flag is compared and other flags may be set as well.
	EXPECT_EQ(al_get_new_bitmap_flags() & ALLEGRO_MEMORY_BITMAP, ALLEGRO_MEMORY_BITMAP);
	// The bitmap is the current target and must be released before it is destroyed.
	al_set_target_bitmap(nullptr);
	al_destroy_bitmap(pOwn);
}
