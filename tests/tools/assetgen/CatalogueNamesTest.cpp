// Checks that the table of every file the programs load (the resource
// catalogue's loads, the splash image and the launcher's images) and the
// generator's manifest name the same files, spelled alike, that every
// animation's frames exist in the stage with one size, so no frame jumps,
// and that the staged images survive the engine's loader unchanged.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include "tools/assetgen/Manifest.h"

namespace
{
std::string SourceFolder()
{
	const char* source = std::getenv("TAVROK_SOURCE_DIR");
	return source ? source : ASSETGEN_SOURCE_DIR;
}

std::string StageFolder()
{
	const char* stage = std::getenv("TAVROK_STAGE_DIR");
	return stage ? stage : ASSETGEN_STAGE_DIR;
}

// One line of the table: what kind of load, and the stage paths it loads.
struct CatalogueLoad
{
	std::string strKind;
	int iTicks = 0;
	bool bLoop = false;
	std::vector<std::string> vecPaths;
	int iLine = 0;
};

bool ReadCatalogueNames(const std::string& path, std::vector<CatalogueLoad>& loads, std::string& error)
{
	std::ifstream in(path);
	if (!in)
	{
		error = "cannot read " + path;
		return false;
	}
	std::string text;
	int line = 0;
	while (std::getline(in, text))
	{
		++line;
		const std::string::size_type hash = text.find('#');
		if (hash != std::string::npos)
			text.erase(hash);
		std::istringstream words(text);
		CatalogueLoad load;
		load.iLine = line;
		if (!(words >> load.strKind))
			continue;
		std::vector<std::string> names;
		for (std::string word; words >> word;)
			names.push_back(word);
		const std::string where = path + ":" + std::to_string(line) + ": ";
		if (load.strKind == "font")
		{
			if (names.size() != 2 || names[1].find_first_not_of("0123456789") != std::string::npos)
			{
				error = where + "a font line is a name and a point size";
				return false;
			}
			load.vecPaths.push_back("res/" + names[0] + ".ttf");
		}
		else if (load.strKind == "sample" || load.strKind == "music")
		{
			if (names.size() != 1)
			{
				error = where + "one " + load.strKind + " a line";
				return false;
			}
			load.vecPaths.push_back("sfx/" + names[0] + (load.strKind == "sample" ? ".wav" : ".ogg"));
		}
		else if (load.strKind == "image" || load.strKind == "splash" || load.strKind == "launcher")
		{
			for (const std::string& name : names)
				load.vecPaths.push_back("res/" + name + ".png");
		}
		else if (load.strKind == "anim")
		{
			if (names.size() < 4 || (names[0] != "1" && names[0] != "8") || (names[1] != "loop" && names[1] != "once"))
			{
				error = where + "an animation is ticks (1 or 8), loop or once, and at least two frames";
				return false;
			}
			load.iTicks = std::stoi(names[0]);
			load.bLoop = names[1] == "loop";
			for (std::size_t i = 2; i < names.size(); ++i)
				load.vecPaths.push_back("res/" + names[i] + ".png");
		}
		else
		{
			error = where + "unknown kind " + load.strKind;
			return false;
		}
		if (load.vecPaths.empty())
		{
			error = where + "a line without names";
			return false;
		}
		loads.push_back(load);
	}
	return true;
}

class CatalogueNames : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string error;
		ASSERT_TRUE(ReadCatalogueNames(SourceFolder() + "/data/assets/catalogue-names.txt", m_vecLoads, error)) << error;
		std::vector<ManifestEntry> entries;
		ASSERT_TRUE(ReadManifest(SourceFolder() + "/data/assets/manifest.txt", entries, error)) << error;
		for (const ManifestEntry& entry : entries)
			m_setManifest.insert(entry.strPath);
	}

	std::vector<CatalogueLoad> m_vecLoads;
	std::set<std::string> m_setManifest;
};

// Width and height from a PNG file's header; false when it is no PNG.
bool ReadPngSize(const std::string& path, unsigned& width, unsigned& height)
{
	std::ifstream in(path, std::ios::binary);
	unsigned char header[24] = {};
	if (!in.read(reinterpret_cast<char*>(header), sizeof(header)))
		return false;
	static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	for (int i = 0; i < 8; ++i)
		if (header[i] != signature[i])
			return false;
	width = (unsigned(header[16]) << 24) | (unsigned(header[17]) << 16) | (unsigned(header[18]) << 8) | header[19];
	height = (unsigned(header[20]) << 24) | (unsigned(header[21]) << 16) | (unsigned(header[22]) << 8) | header[23];
	return true;
}
}

TEST_F(CatalogueNames, EveryLoadedFileIsInTheManifest)
{
	for (const CatalogueLoad& load : m_vecLoads)
		for (const std::string& path : load.vecPaths)
			EXPECT_TRUE(m_setManifest.count(path)) << path << " (table line " << load.iLine << ") is loaded but not generated";
}

TEST_F(CatalogueNames, TheManifestHoldsNothingTheProgramsNeverLoad)
{
	std::set<std::string> loaded;
	for (const CatalogueLoad& load : m_vecLoads)
		loaded.insert(load.vecPaths.begin(), load.vecPaths.end());
	for (const std::string& path : m_setManifest)
		EXPECT_TRUE(loaded.count(path)) << path << " is generated but no program loads it";
}

TEST_F(CatalogueNames, LoadsOfEachKindAreComplete)
{
	std::map<std::string, std::size_t> paths;
	for (const CatalogueLoad& load : m_vecLoads)
		paths[load.strKind] += load.vecPaths.size();
	// 20 event samples and 16 firing sounds; five tracks; one font at three sizes.
	EXPECT_EQ(paths["sample"], 36u);
	EXPECT_EQ(paths["music"], 5u);
	EXPECT_EQ(paths["font"], 3u);
	EXPECT_EQ(paths["splash"], 1u);
	EXPECT_EQ(paths["launcher"], 2u);
}

TEST_F(CatalogueNames, AnimationsHaveTheRegisteredTimings)
{
	int looping8 = 0;
	int looping1 = 0;
	int oneShot1 = 0;
	for (const CatalogueLoad& load : m_vecLoads)
	{
		if (load.strKind != "anim")
			continue;
		if (load.bLoop)
			++(load.iTicks == 8 ? looping8 : looping1);
		else
		{
			EXPECT_EQ(load.iTicks, 1) << "one-shot animation on table line " << load.iLine;
			++oneShot1;
		}
	}
	EXPECT_EQ(looping8, 67);
	EXPECT_EQ(looping1, 9);
	EXPECT_EQ(oneShot1, 21);
}

TEST_F(CatalogueNames, AnimationFramesShareOneSizeInTheStage)
{
	for (const CatalogueLoad& load : m_vecLoads)
	{
		if (load.strKind != "anim")
			continue;
		unsigned firstWidth = 0;
		unsigned firstHeight = 0;
		for (std::size_t i = 0; i < load.vecPaths.size(); ++i)
		{
			unsigned width = 0;
			unsigned height = 0;
			ASSERT_TRUE(ReadPngSize(StageFolder() + "/" + load.vecPaths[i], width, height)) << load.vecPaths[i];
			if (i == 0)
			{
				firstWidth = width;
				firstHeight = height;
				continue;
			}
			EXPECT_EQ(width, firstWidth) << load.vecPaths[i] << " against " << load.vecPaths[0];
			EXPECT_EQ(height, firstHeight) << load.vecPaths[i] << " against " << load.vecPaths[0];
		}
	}
}

TEST_F(CatalogueNames, SideFacesOfABlockMatchTheirTileSize)
{
	// Every block's top is 64 x 32 and its sides 32 x 56 (16 px of top overlap
	// plus a 40 px level), whether a face is a single image or an animation.
	for (const CatalogueLoad& load : m_vecLoads)
		for (const std::string& path : load.vecPaths)
		{
			const std::string base = ManifestBaseName(path);
			if (base.size() < 5 || base.rfind("tile", 0) != 0 || base[4] < '0' || base[4] > '9')
				continue;
			unsigned width = 0;
			unsigned height = 0;
			ASSERT_TRUE(ReadPngSize(StageFolder() + "/" + path, width, height)) << path;
			const bool side = base.find("_left") != std::string::npos || base.find("_right") != std::string::npos;
			EXPECT_EQ(width, side ? 32u : 64u) << path;
			EXPECT_EQ(height, side ? 56u : 32u) << path;
		}
}

// The engine turns every pixel of its mask colour (0, 255, 254) transparent
// when it loads an image, so no painter may use that colour: it would punch
// holes into the picture in the game that the stage file does not show.
TEST(StagedImages, NoImageHoldsTheEngineMaskColour)
{
	ASSERT_TRUE(al_init());
	ASSERT_TRUE(al_init_image_addon());
	std::vector<ManifestEntry> entries;
	std::string error;
	ASSERT_TRUE(ReadManifest(SourceFolder() + "/data/assets/manifest.txt", entries, error)) << error;
	al_set_new_bitmap_flags(static_cast<int>(ALLEGRO_MEMORY_BITMAP) | static_cast<int>(ALLEGRO_NO_PREMULTIPLIED_ALPHA));
	int images = 0;
	for (const ManifestEntry& entry : entries)
	{
		if (ManifestExtension(entry.strPath) != ".png")
			continue;
		ALLEGRO_BITMAP* bitmap = al_load_bitmap((StageFolder() + "/" + entry.strPath).c_str());
		ASSERT_NE(bitmap, nullptr) << entry.strPath;
		++images;
		const ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
		ASSERT_NE(region, nullptr) << entry.strPath;
		int masked = 0;
		for (int y = 0; y < al_get_bitmap_height(bitmap); ++y)
		{
			const unsigned char* row = static_cast<const unsigned char*>(region->data) + static_cast<std::ptrdiff_t>(y) * region->pitch;
			for (int x = 0; x < al_get_bitmap_width(bitmap); ++x)
				if (row[4 * x] == 0 && row[4 * x + 1] == 255 && row[4 * x + 2] == 254)
					++masked;
		}
		al_unlock_bitmap(bitmap);
		al_destroy_bitmap(bitmap);
		EXPECT_EQ(masked, 0) << entry.strPath << " holds pixels of the mask colour";
	}
	EXPECT_GT(images, 0);
}
