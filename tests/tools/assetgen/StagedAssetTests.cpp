// Loads every file the build generated into the stage folder, the way the
// game loads them, and checks the sizes and pixels that the drawing
// geometry fixes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <regex>

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/TileGeometry.h"

namespace
{
// The environment variable wins, so a test driver can point at another stage folder than the one
// compiled in.
std::string StageFolder()
{
	const char* stage = std::getenv("TAVROK_STAGE_DIR");
	return stage ? stage : ASSETGEN_STAGE_DIR;
}

// Returns the entries by value, so it can only use EXPECT: a gtest ASSERT needs a function
// returning void. After a failed read the caller still goes on with whatever was filled in, and
// the fixed totals in several tests then fail as well.
std::vector<ManifestEntry> LoadManifest()
{
	const char* source = std::getenv("TAVROK_SOURCE_DIR");
	std::vector<ManifestEntry> entries;
	std::string error;
	EXPECT_TRUE(ReadManifest(std::string(source ? source : ASSETGEN_SOURCE_DIR) + "/data/assets/manifest.txt", entries, error)) << error;
	return entries;
}

// Shared by the tests that load staged files. Allegro and its addons are started once for the
// suite, while audio is left to the one test that needs it, so the image and font tests also run
// on machines without sound.
class StagedAssets : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		// Order matters: al_init comes before the addons, and the font addon before the TTF addon
		// that builds on it.
		ASSERT_TRUE(al_init());
		ASSERT_TRUE(al_init_image_addon());
		ASSERT_TRUE(al_init_font_addon());
		ASSERT_TRUE(al_init_ttf_addon());
	}

	std::string Path(const std::string& relative) const { return StageFolder() + "/" + relative; }

	// Loads an image without premultiplying, so pixels read back exactly.
	ALLEGRO_BITMAP* LoadExact(const std::string& relative) const
	{
		// Memory bitmaps need no display, and the tests create none. By default the loader
		// multiplies colour by alpha, so a red of 200 at alpha 128 would read back as about 100.
		// The flags stay set for later loads on this thread, so a test that needs others must set
		// them itself. The caller destroys the bitmap.
		al_set_new_bitmap_flags(static_cast<int>(ALLEGRO_MEMORY_BITMAP) | static_cast<int>(ALLEGRO_NO_PREMULTIPLIED_ALPHA));
		return al_load_bitmap(Path(relative).c_str());
	}
};

struct Pixel
{
	unsigned char r, g, b, a;
};

Pixel PixelAt(ALLEGRO_BITMAP* bitmap, int x, int y)
{
	Pixel p{};
	al_unmap_rgba(al_get_pixel(bitmap, x, y), &p.r, &p.g, &p.b, &p.a);
	return p;
}
}

TEST_F(StagedAssets, EveryImageLoadsWithItsFixedSize)
{
	int images = 0;
	for (const ManifestEntry& entry : LoadManifest())
	{
		if (ManifestExtension(entry.strPath) != ".png")
			continue;
		++images;
		al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
		ALLEGRO_BITMAP* bitmap = al_load_bitmap(Path(entry.strPath).c_str());
		ASSERT_NE(bitmap, nullptr) << entry.strPath;
		// Entries without a size in the manifest are only checked for loading.
		if (entry.iWidth > 0)
		{
			EXPECT_EQ(al_get_bitmap_width(bitmap), entry.iWidth) << entry.strPath;
			EXPECT_EQ(al_get_bitmap_height(bitmap), entry.iHeight) << entry.strPath;
		}
		al_destroy_bitmap(bitmap);
	}
	// Fails if the manifest came back empty or short, when the loop would otherwise pass without
	// checking much.
	EXPECT_EQ(images, 959);
}

// Geometry the world drawing relies on, checked by name pattern so that the
// list cannot silently lose a fixed size.
TEST_F(StagedAssets, WorldImagesHaveTheGridSizes)
{
	// Ties a pattern for the whole path to the pixel size its images must have.
	struct Rule
	{
		const char* szPattern;
		int iWidth;
		int iHeight;
	};
	// regex_match needs the full path to fit, and no path fits two patterns, so an image is
	// counted once. For example, "res/tile22_left_1.png" fits only the second rule and must be 32
	// x 56.
	const Rule rules[] = {
		{R"(res/tile\d+(_\d+)?\.png)", 64, 32},
		{R"(res/tile\d+_(left|right)_?\d*\.png)", 32, 56},
		{R"(res/tile_damaged_overlay_top_\d\.png)", 64, 32},
		{R"(res/tile_damaged_overlay_(left|right)_\d\.png)", 32, 56},
		{R"(res/tile_edge_.*\.png)", 64, 72},
		{R"(res/tile_guide\.png)", 64, 32},
		{R"(res/entity_.*\.png)", 64, 72},
		{R"(res/weapon_.*\.png)", 64, 72},
	};
	int matched = 0;
	for (const ManifestEntry& entry : LoadManifest())
		for (const Rule& rule : rules)
			if (std::regex_match(entry.strPath, std::regex(rule.szPattern)))
			{
				// The total of these matches, 328, is checked at the end. A renamed family of
				// images would otherwise drop out of its rule without any failure.
				++matched;
				ALLEGRO_BITMAP* bitmap = LoadExact(entry.strPath);
				ASSERT_NE(bitmap, nullptr) << entry.strPath;
				EXPECT_EQ(al_get_bitmap_width(bitmap), rule.iWidth) << entry.strPath;
				EXPECT_EQ(al_get_bitmap_height(bitmap), rule.iHeight) << entry.strPath;
				al_destroy_bitmap(bitmap);
			}
	// 127 tile images, 15 overlays, 4 edges, the guide, 119 unit and 62 weapon images.
	EXPECT_EQ(matched, 127 + 15 + 4 + 1 + 119 + 62);
}

TEST_F(StagedAssets, TileGuideHoldsTheExactCornerCodes)
{
	ALLEGRO_BITMAP* guide = LoadExact("res/tile_guide.png");
	ASSERT_NE(guide, nullptr);
	// The loops below read fixed coordinates, so a wrong size must stop the test here.
	ASSERT_EQ(al_get_bitmap_width(guide), 64);
	ASSERT_EQ(al_get_bitmap_height(guide), 32);
	for (int y = 0; y < 32; ++y)
		for (int x = 0; x < 64; ++x)
		{
			const Pixel p = PixelAt(guide, x, y);
			EXPECT_EQ(p.a, 255) << x << "," << y;
			// Tests the pixel's centre against a diamond 32 wide and 16 high from its middle.
			// Pixel (31,0) gives 0.5/32 + 15.5/16 = 0.98 and is inside; pixel (0,0) gives 31.5/32
			// + 15.5/16 = 1.95 and is outside.
			const bool inside = std::fabs(x + 0.5 - 32.0) / 32.0 + std::fabs(y + 0.5 - 16.0) / 16.0 <= 1.0;
			if (inside)
			{
				// Red values from 252 up are kept for the corners, so the diamond itself must stay
				// below them.
				EXPECT_LT(p.r, 252) << x << "," << y;
				continue;
			}
			// The red channel tells which corner a pixel lies in: 255 upper left, 254 upper right,
			// 253 lower left, 252 lower right. Pixel (63,31) must therefore read 252.
			const int expected = y < 16 ? (x < 32 ? 255 : 254) : (x < 32 ? 253 : 252);
			EXPECT_EQ(p.r, expected) << x << "," << y;
			// Never the colour the loader turns transparent.
			EXPECT_FALSE(p.r == 0 && p.g == 255 && p.b == 254);
		}
	al_destroy_bitmap(guide);
}

// Block faces are opaque exactly on their shape, so neighbouring faces meet
// without gaps or overlapping seams.
TEST_F(StagedAssets, BlockFacesFillExactlyTheirShape)
{
	const std::regex top(R"(res/tile\d+(_\d+)?\.png)");
	const std::regex left(R"(res/tile\d+_left_?\d*\.png)");
	const std::regex right(R"(res/tile\d+_right_?\d*\.png)");
	// The rfind call with position 0 is a prefix test, so it leaves out the side faces of tile17
	// as well as its top.
	for (const ManifestEntry& entry : LoadManifest())
	{
		// The drag highlight is see-through on purpose.
		if (entry.strPath.rfind("res/tile17", 0) == 0)
			continue;
		// Picks the shape test from TileGeometry.h that belongs to the face named in the path.
		// Images that are no block face are passed over.
		bool (*inside)(int, int) = nullptr;
		if (std::regex_match(entry.strPath, top))
			inside = IsInsideTopDiamond;
		else if (std::regex_match(entry.strPath, left))
			inside = IsInsideLeftFace;
		else if (std::regex_match(entry.strPath, right))
			inside = IsInsideRightFace;
		else
			continue;
		ALLEGRO_BITMAP* bitmap = LoadExact(entry.strPath);
		ASSERT_NE(bitmap, nullptr) << entry.strPath;
		// Counts both kinds of error: a pixel inside the shape that is not fully opaque, and a
		// fully opaque one outside it. Partly transparent pixels outside are accepted. Summing
		// first gives one failure per image instead of one per pixel.
		int wrong = 0;
		for (int y = 0; y < al_get_bitmap_height(bitmap); ++y)
			for (int x = 0; x < al_get_bitmap_width(bitmap); ++x)
				wrong += (PixelAt(bitmap, x, y).a == 255) != inside(x, y) ? 1 : 0;
		EXPECT_EQ(wrong, 0) << entry.strPath;
		al_destroy_bitmap(bitmap);
	}
}

TEST_F(StagedAssets, FontLoadsAtTheGameSizes)
{
	for (int size : {18, 14, 12})
	{
		// An earlier test may have left other bitmap flags set, so they are set again before the
		// font is loaded.
		al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
		ALLEGRO_FONT* font = al_load_ttf_font(Path("res/font.ttf").c_str(), size, 0);
		ASSERT_NE(font, nullptr) << size;
		EXPECT_GT(al_get_text_width(font, "Rare Mineral 100% [x] (y) #3 | + - . : ? !'"), 0);
		EXPECT_GE(al_get_font_line_height(font), size);
		al_destroy_font(font);
	}
}

TEST_F(StagedAssets, SamplesAndMusicLoad)
{
	// The audio system has to be installed before the codec addon, and samples cannot be loaded
	// without it. The short circuit keeps that order and skips the test when either step fails.
	if (!al_install_audio() || !al_init_acodec_addon())
		GTEST_SKIP() << "no audio system on this machine; samples and music were not loaded";
	int samples = 0, tracks = 0;
	for (const ManifestEntry& entry : LoadManifest())
	{
		const std::string extension = ManifestExtension(entry.strPath);
		if (extension == ".wav")
		{
			ALLEGRO_SAMPLE* sample = al_load_sample(Path(entry.strPath).c_str());
			ASSERT_NE(sample, nullptr) << entry.strPath;
			EXPECT_EQ(al_get_sample_channels(sample), ALLEGRO_CHANNEL_CONF_1) << entry.strPath;
			EXPECT_EQ(al_get_sample_depth(sample), ALLEGRO_AUDIO_DEPTH_INT16) << entry.strPath;
			EXPECT_GT(al_get_sample_length(sample), 0u) << entry.strPath;
			al_destroy_sample(sample);
			++samples;
		}
		else if (extension == ".ogg")
		{
			// Opens the track with 4 buffers of 2048 sample frames; the stream is only opened and
			// measured here.
			ALLEGRO_AUDIO_STREAM* stream = al_load_audio_stream(Path(entry.strPath).c_str(), 4, 2048);
			ASSERT_NE(stream, nullptr) << entry.strPath;
			EXPECT_GT(al_get_audio_stream_length_secs(stream), 0.0) << entry.strPath;
			al_destroy_audio_stream(stream);
			++tracks;
		}
	}
	EXPECT_EQ(samples, 36);
	EXPECT_EQ(tracks, 5);
	// Samples and streams belong to the audio system, so they are all destroyed before it is shut
	// down.
	al_uninstall_audio();
}

// Needs no decoder, so missing sound files are still noticed on machines where the sample and
// music test is skipped.
TEST_F(StagedAssets, EveryFileExists)
{
	for (const ManifestEntry& entry : LoadManifest())
		EXPECT_TRUE(std::filesystem::is_regular_file(Path(entry.strPath))) << entry.strPath;
}

// Only the two deliberately empty layers may be blank; any other blank image
// means a painter drew nothing.
TEST_F(StagedAssets, NoImageIsBlankExceptTheEmptyLayers)
{
	for (const ManifestEntry& entry : LoadManifest())
	{
		if (ManifestExtension(entry.strPath) != ".png")
			continue;
		const bool mayBeBlank = entry.strPath == "res/weapon_unarmed.png" || entry.strPath == "res/entity_alien_support_arm_none.png";
		ALLEGRO_BITMAP* bitmap = LoadExact(entry.strPath);
		ASSERT_NE(bitmap, nullptr) << entry.strPath;
		// Any alpha above 0 counts as visible, so even one faint pixel makes an image not blank.
		// The two empty layers must have none at all.
		int visible = 0;
		for (int y = 0; y < al_get_bitmap_height(bitmap); ++y)
			for (int x = 0; x < al_get_bitmap_width(bitmap); ++x)
				visible += PixelAt(bitmap, x, y).a > 0 ? 1 : 0;
		if (mayBeBlank)
			EXPECT_EQ(visible, 0) << entry.strPath;
		else
			EXPECT_GT(visible, 0) << entry.strPath;
		al_destroy_bitmap(bitmap);
	}
}

// Frames of one animation, and numbered variants of one object, must not
// be the same picture: a repeated frame makes an animation stall and a
// repeated variant makes the world look copied.
TEST_F(StagedAssets, NumberedWorldImagesDiffer)
{
	std::map<std::string, std::vector<std::string>> groups;
	// The lazy group takes the shortest stem that leaves only the final number.
	// "res/tile22_left_1.png" goes to "tile22_left" and "res/tile5_2.png" to "tile5", while
	// "res/tile10.png" goes to "tile". All plain tile tops thus share one group and are compared
	// with each other.
	const std::regex numbered(R"(res/((tile|sprite_|selected_).*?)_?\d+\.png)");
	for (const ManifestEntry& entry : LoadManifest())
	{
		std::smatch match;
		if (entry.strPath.find("sprite_mapview_") != std::string::npos || entry.strPath.find("sprite_weapontype_") != std::string::npos)
			continue;
		if (std::regex_match(entry.strPath, match, numbered))
			groups[match[1].str()].push_back(entry.strPath);
	}
	// Block kinds that share their rules share their look too.
	const std::set<std::pair<std::string, std::string>> sameLook = {
		{"res/tile10.png", "res/tile23.png"}, {"res/tile13.png", "res/tile26.png"}};
	int compared = 0;
	for (const auto& [stem, paths] : groups)
	{
		std::vector<std::string> contents;
		for (const std::string& path : paths)
		{
			// Compares the bytes of the files, not decoded pixels.
			std::ifstream in(Path(path), std::ios::binary);
			contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
		}
		// Starting j after i visits each pair once, so four frames give six comparisons.
		for (size_t i = 0; i < paths.size(); ++i)
			for (size_t j = i + 1; j < paths.size(); ++j)
			{
				// A pair is stored in one order only, so both orders are looked up.
				if (sameLook.count({paths[i], paths[j]}) || sameLook.count({paths[j], paths[i]}))
					continue;
				++compared;
				EXPECT_NE(contents[i], contents[j]) << paths[i] << " and " << paths[j] << " are the same picture";
			}
	}
	// Guards the pattern above: if it stopped matching, the groups would be empty and nothing
	// would be compared.
	EXPECT_GT(compared, 500);
}
