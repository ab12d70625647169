/*
 * Gives the launcher tests throwaway folders, redirected user folders and a readable log. A
 * CTestFolder owns one unique folder, and a CUserFoldersInTestFolder points two environment
 * variables into it until destroyed, so it should be the shorter-lived of the two. The log folder
 * is set once and shared by the whole process.
 */
#include "TestFolders.h"

#include "engine/KelvraLog.h"
#include "platform/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

CTestFolder::CTestFolder()
{
	const char* tmp = std::getenv("TMPDIR");
	std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fendrik-test-XXXXXX";
	// Fills in the X characters in place, so pattern holds the real path afterwards.
	if (!::mkdtemp(pattern.data()))
		std::abort();
	m_strPath = pattern;
}

CTestFolder::~CTestFolder()
{
	// The error code overload reports failures here instead of throwing from a destructor.
	std::error_code ignored;
	std::filesystem::remove_all(m_strPath, ignored);
}

CUserFoldersInTestFolder::CUserFoldersInTestFolder(const CTestFolder& folder)
{
	if (const char* old = std::getenv("XDG_CONFIG_HOME"))
	{
		// Tells a variable that was set but empty from one that was not set.
		m_bHadConfig = true;
		m_strOldConfig = old;
	}
	if (const char* old = std::getenv("XDG_DOCUMENTS_DIR"))
	{
		m_bHadDocuments = true;
		m_strOldDocuments = old;
	}
	::setenv("XDG_CONFIG_HOME", folder.Sub("config").c_str(), 1);
	::setenv("XDG_DOCUMENTS_DIR", folder.Sub("documents").c_str(), 1);
}

CUserFoldersInTestFolder::~CUserFoldersInTestFolder()
{
	if (m_bHadConfig)
		::setenv("XDG_CONFIG_HOME", m_strOldConfig.c_str(), 1);
	else
		::unsetenv("XDG_CONFIG_HOME");
	if (m_bHadDocuments)
		::setenv("XDG_DOCUMENTS_DIR", m_strOldDocuments.c_str(), 1);
	else
		::unsetenv("XDG_DOCUMENTS_DIR");
}

std::string UseTestLogFolder()
{
	// Lives as long as the process: the log keeps its file open.
	static CTestFolder s_folder;
	static bool s_bSet = [] {
		CKelvraLog::GetInstance()->SetLogFolder(s_folder.Path());
		CKelvraLog::GetInstance()->SetApplicationName("TavrokLauncherTests");
		CKelvraLog::GetInstance()->Info("Launcher tests started");
		return true;
	}();
	(void)s_bSet;
	return MapPath(CKelvraLog::GetInstance()->GetLogFilePath());
}

std::string ReadTextFile(const std::string& path)
{
	std::string contents;
	ReadWholeFile(path, contents);
	return contents;
}
