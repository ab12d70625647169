#include "game/HomeFolderCheck.h"

#include "engine/KelvraLog.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "platform/WritableFolder.h"
#include "world/rules/SaveSlots.h"

bool CheckHomeFolders(const std::string& homeFolder, std::string& problem)
{
	// The saved-world slots and the log live in these folders of the home
	// folder (built here, not before main: the slots' name is another file's
	// constant).
	const std::string parts[] = {"", SavesFolderName, CKelvraLog::kLogFolderName};
	for (const std::string& part : parts)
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
