#include "game/HomeFolderCheck.h"

#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "platform/WritableFolder.h"

namespace
{
// The saved-world slots and the log live in these folders of the home
// folder (the slots' and the log's own code name them the same).
const char* const kHomeFolderParts[] = {"", "Saves", "logs"};
}

bool CheckHomeFolders(const std::string& homeFolder, std::string& problem)
{
	for (const char* part : kHomeFolderParts)
	{
		const std::string folder = homeFolder + part;
		int error = 0;
		if (MakeWritableFolder(folder, error))
			continue;
		// The folder as the player finds it, without the game's separators.
		std::string shown = MapPath(folder);
		if (shown.size() > 1 && shown.back() == '/')
			shown.pop_back();
		problem = "Unable to create or write the folder [" + shown + "]: " + DescribeSystemError(error) +
		          ".\n\nTavrok keeps its saved games and its log there, so it cannot start.";
		return false;
	}
	return true;
}
