/*
 * Checks the manifest reader on small texts written to temporary files, then on the real manifest
 * of the source tree. The small texts fix the line format: a path, optionally followed by a width
 * and a height, with # starting a comment. The real manifest is checked for duplicate paths,
 * lower-case names and the expected number of files per folder and type. ReadManifest reports
 * failure through its return value and fills an error text, and the tests look at both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "tools/assetgen/Manifest.h"

namespace
{
// The process id in the name keeps test programs running at the same time apart. The stream is a
// temporary, so it is flushed and closed before the path is returned.
std::string WriteTemp(const std::string& name, const std::string& text)
{
	const std::filesystem::path path = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name);
	std::ofstream(path) << text;
	return path.string();
}

std::string SourceManifest()
{
	const char* source = std::getenv("TAVROK_SOURCE_DIR");
	return std::string(source ? source : ASSETGEN_SOURCE_DIR) + "/data/assets/manifest.txt";
}
}

TEST(Manifest, ReadsPathsSizesAndSkipsComments)
{
	const std::string path = WriteTemp("assetgen_manifest_ok.txt",
		"# a comment\n\nres/tile0.png 64 32\nsfx/ui_click.wav   # trailing comment\n  res/font.ttf\n");
	std::vector<ManifestEntry> entries;
	std::string error;
	ASSERT_TRUE(ReadManifest(path, entries, error)) << error;
	ASSERT_EQ(entries.size(), 3u);
	EXPECT_EQ(entries[0].strPath, "res/tile0.png");
	EXPECT_EQ(entries[0].iWidth, 64);
	EXPECT_EQ(entries[0].iHeight, 32);
	EXPECT_EQ(entries[1].strPath, "sfx/ui_click.wav");
	// An entry without a size reads as 0, which the staged image test takes to mean that no size
	// is fixed.
	EXPECT_EQ(entries[1].iWidth, 0);
	EXPECT_EQ(entries[2].strPath, "res/font.ttf");
}

TEST(Manifest, RefusesMalformedLines)
{
	// In order: a height left out, a number too many, a width that is no number, a zero width, a
	// negative height, a path that climbs out of the folder, an absolute path, and a number with a
	// letter stuck to it.
	const char* const bad[] = {"res/a.png 64\n", "res/a.png 64 32 1\n", "res/a.png x 32\n", "res/a.png 0 32\n",
		"res/a.png 64 -3\n", "../outside.png\n", "/abs/path.png\n", "res/a.png 64q 32\n"};
	for (const char* line : bad)
	{
		std::vector<ManifestEntry> entries;
		std::string error;
		// Each round reuses the same file name; opening the stream truncates the previous text.
		EXPECT_FALSE(ReadManifest(WriteTemp("assetgen_manifest_bad.txt", line), entries, error)) << line;
		EXPECT_FALSE(error.empty()) << line;
	}
}

TEST(Manifest, MissingFileIsAnError)
{
	std::vector<ManifestEntry> entries;
	std::string error;
	EXPECT_FALSE(ReadManifest("/nonexistent/manifest.txt", entries, error));
	EXPECT_FALSE(error.empty());
}

TEST(Manifest, BaseNameAndExtension)
{
	EXPECT_EQ(ManifestBaseName("res/tile22_left_1.png"), "tile22_left_1");
	EXPECT_EQ(ManifestExtension("res/tile22_left_1.png"), ".png");
	EXPECT_EQ(ManifestBaseName("sfx/track01.ogg"), "track01");
	EXPECT_EQ(ManifestExtension("sfx/track01.ogg"), ".ogg");
	EXPECT_EQ(ManifestExtension("res/noext"), "");
}

// The game cannot start without every file, so the list must hold them all
// and nothing twice.
TEST(Manifest, ListsEveryFileOnce)
{
	std::vector<ManifestEntry> entries;
	std::string error;
	ASSERT_TRUE(ReadManifest(SourceManifest(), entries, error)) << error;
	std::map<std::string, int> perFolderAndType;
	std::map<std::string, int> seen;
	for (const ManifestEntry& entry : entries)
	{
		++seen[entry.strPath];
		// The key joins the four-character folder prefix and the extension, so "res/tile0.png"
		// counts under "res/.png".
		++perFolderAndType[entry.strPath.substr(0, 4) + ManifestExtension(entry.strPath)];
		// The engine picks the loader from the last four characters, with case.
		for (char c : entry.strPath)
			EXPECT_FALSE(c >= 'A' && c <= 'Z') << entry.strPath;
	}
	for (const auto& [path, count] : seen)
		EXPECT_EQ(count, 1) << path;
	// 956 catalogue images, the splash screen and the launcher's two images.
	EXPECT_EQ(perFolderAndType["res/.png"], 959);
	EXPECT_EQ(perFolderAndType["sfx/.wav"], 36);
	EXPECT_EQ(perFolderAndType["sfx/.ogg"], 5);
	EXPECT_EQ(perFolderAndType["res/.ttf"], 1);
	EXPECT_EQ(seen.size(), entries.size());
	// The totals would not notice one file replaced by another, so some names are looked up
	// directly.
	for (const char* path : {"res/tile_guide.png", "res/splashscreen.png", "res/launcher_banner.png",
			 "res/launcher_icon.png", "res/font.ttf", "sfx/track05.ogg", "sfx/ui_negative.wav"})
		EXPECT_EQ(seen.count(path), 1u) << path;
}
