// Two generator runs into two fresh folders must give byte-identical files,
// so that builds are reproducible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

namespace
{
// Reads the whole file in binary mode, so no byte is translated. A file that cannot be opened
// gives an empty string, which is why the test checks that the counterpart exists before
// comparing.
std::string ReadBytes(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the generator through the shell and returns the raw status, where 0 means a clean exit.
// TAVROK_SOURCE_DIR wins over the source folder compiled in. The contact sheet goes inside the
// stage folder, so the comparison covers it too.
int RunGenerator(const std::filesystem::path& stage)
{
	const char* source = std::getenv("TAVROK_SOURCE_DIR");
	const std::string command = std::string("\"") + ASSETGEN_PROGRAM + "\" --manifest \"" +
		(source ? source : ASSETGEN_SOURCE_DIR) + "/data/assets/manifest.txt\" --stage \"" + stage.string() + "\" --font \"" +
		ASSETGEN_FONT_SOURCE + "\" --contact-sheet \"" + (stage / "sheet.png").string() + "\" > /dev/null 2>&1";
	return std::system(command.c_str());
}
}

TEST(GeneratorDeterminism, TwoRunsGiveIdenticalFiles)
{
	// A folder of this run's own: other builds may run this test at the
	// same time.
	std::string pattern = (std::filesystem::temp_directory_path() / "assetgen_determinism_XXXXXX").string();
	// mkdtemp overwrites the six X characters in place, so it needs the string's own buffer, and
	// root may be built only afterwards.
	ASSERT_NE(mkdtemp(pattern.data()), nullptr);
	const std::filesystem::path root = pattern;
	const std::filesystem::path first = root / "a", second = root / "b";
	std::filesystem::create_directories(first);
	std::filesystem::create_directories(second);
	ASSERT_EQ(RunGenerator(first), 0);
	ASSERT_EQ(RunGenerator(second), 0);
	int files = 0;
	for (const auto& item : std::filesystem::recursive_directory_iterator(first))
	{
		if (!item.is_regular_file())
			continue;
		const std::filesystem::path relative = std::filesystem::relative(item.path(), first);
		ASSERT_TRUE(std::filesystem::exists(second / relative)) << relative;
		// Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
		EXPECT_TRUE(ReadBytes(item.path()) == ReadBytes(second / relative)) << relative << " differs between runs";
		++files;
	}
	// Without a lower bound, an empty first folder would pass with nothing compared.
	EXPECT_GT(files, 1000);
	std::filesystem::remove_all(root);
}
