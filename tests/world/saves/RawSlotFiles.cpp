/*
 * Builds save folders on disk and compares them byte for byte. WriteGame and HoldsGame go through
 * WriteRaw and ReadRaw over the same three file names, while TreeOf flattens a folder into a map,
 * so that two snapshots compare with ==.
 */
#include "tests/world/saves/RawSlotFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "world/rules/SaveSlots.h"

std::string ReadRaw(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream text;
	// An empty or unopened file inserts nothing and sets failbit on text, but str() still returns
	// "".
	text << in.rdbuf();
	return text.str();
}

void WriteRaw(const std::string& path, const std::string& text)
{
	std::ofstream(path, std::ios::binary) << text;
}

std::string RawSavesFolder()
{
	return MapPath(GetHomeFolder("Tavrok") + SavesFolderName);
}

void WriteGame(const std::string& folder, const CSavedGame& game)
{
	std::filesystem::create_directories(folder);
	WriteRaw(folder + "/" + SaveOptionsFileName, game.OptionsText());
	WriteRaw(folder + "/" + SaveMapFileName, game.MapText());
	WriteRaw(folder + "/" + SaveEntitiesFileName, game.EntitiesText());
}

bool HoldsGame(const std::string& folder, const CSavedGame& game)
{
	return ReadRaw(folder + "/" + SaveOptionsFileName) == game.OptionsText() &&
	       ReadRaw(folder + "/" + SaveMapFileName) == game.MapText() &&
	       ReadRaw(folder + "/" + SaveEntitiesFileName) == game.EntitiesText();
}

std::string LinkSlotOneToAFolder(const CScratchDocuments& documents)
{
	const std::string players = documents.GetFolder() + "/players";
	std::filesystem::create_directories(players);
	std::filesystem::create_directories(RawSavesFolder());
	// Throws when an entry named 1 is already there, so this has to come before slot 1 is made.
	std::filesystem::create_directory_symlink(players, RawSavesFolder() + "/1");
	return players;
}

std::map<std::string, std::string> TreeOf(const std::string& folder)
{
	std::map<std::string, std::string> tree;
	for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(folder))
	{
		const std::string name = std::filesystem::relative(entry.path(), folder).string();
		if (name == SaveSlotsLockFileName)
			continue;
		// The link test comes first because is_directory follows links: a link to a folder would
		// otherwise be recorded as "folder" and its target lost.
		tree[name] = entry.is_symlink()     ? "link to " + std::filesystem::read_symlink(entry.path()).string()
		             : entry.is_directory() ? std::string("folder")
		                                    : ReadRaw(entry.path().string());
	}
	return tree;
}
