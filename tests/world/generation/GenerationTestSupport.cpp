/*
 * Supplies the data folder, scratch folders and log access that the generation tests share. The
 * first scratch folder a test asks for also directs the process-wide log into the same scratch
 * root, so a test must ask for one before it relies on the log text. The root is deleted at normal
 * process exit.
 */
#include "GenerationTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/KelvraLog.h"
#include "platform/FileSystem.h"

std::string GetDataFolder()
{
	// An empty variable counts as unset and falls back to the compiled-in folder.
	const char* pszSource = std::getenv("TAVROK_SOURCE_DIR");
	return std::string(pszSource != nullptr && *pszSource != '\0' ? pszSource : TAVROK_WORLDGEN_SOURCE_DIR) + "/data/";
}

namespace
{

// This process's scratch folder, removed when the process ends.
struct ScratchRoot
{
	std::filesystem::path path;
	ScratchRoot()
	{
		const char* pszTemp = std::getenv("TMPDIR");
		// The process id keeps test runs in parallel processes apart.
		path = std::filesystem::path(pszTemp != nullptr ? pszTemp : "/tmp") /
		       ("tavrok-worldgen-" + std::to_string(getpid()));
	}
	~ScratchRoot()
	{
		// With an error code, remove_all reports a failed deletion without throwing out of the
		// destructor.
		std::error_code error;
		std::filesystem::remove_all(path, error);
	}
};

const std::filesystem::path& GetScratchRoot()
{
	static ScratchRoot s_root;
	return s_root.path;
}

} // namespace

std::string MakeScratchFolder(const std::string& strName)
{
	const std::filesystem::path folder = GetScratchRoot() / strName;
	std::filesystem::remove_all(folder);
	std::filesystem::create_directories(folder);
	static bool s_bLogSet = false;
	if (!s_bLogSet)
	{
		// Sits beside the test folders, so a test folder named "logs" would wipe it.
		const std::filesystem::path logFolder = folder.parent_path() / "logs";
		std::filesystem::create_directories(logFolder);
		CKelvraLog::GetInstance()->SetLogFolder(logFolder.string());
		CKelvraLog::GetInstance()->SetApplicationName("worldgen-tests");
		s_bLogSet = true;
	}
	return folder.string() + "/";
}

std::string ReadLogText()
{
	std::ifstream file(MapPath(CKelvraLog::GetInstance()->GetLogFilePath()), std::ios::binary);
	std::ostringstream stream;
	stream << file.rdbuf();
	return stream.str();
}

std::vector<EntityPos> CRecordingRegistration::Positions(const std::string& strKind) const
{
	std::vector<EntityPos> vecPositions;
	for (const Call& call : m_vecCalls)
		if (call.strKind == strKind)
			vecPositions.push_back(call.pos);
	return vecPositions;
}
