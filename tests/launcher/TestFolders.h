#pragma once
#include <string>

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class CTestFolder
{
public:
	CTestFolder();
	~CTestFolder();
	CTestFolder(const CTestFolder&) = delete;
	CTestFolder& operator=(const CTestFolder&) = delete;

	const std::string& Path() const { return m_strPath; }
	std::string Sub(const std::string& name) const { return m_strPath + "/" + name; }

private:
	std::string m_strPath;
};

// Points the user's configuration and documents folders at folders inside
// the test folder for the object's lifetime.
class CUserFoldersInTestFolder
{
public:
	explicit CUserFoldersInTestFolder(const CTestFolder& folder);
	~CUserFoldersInTestFolder();

private:
	std::string m_strOldConfig;
	std::string m_strOldDocuments;
	bool m_bHadConfig = false;
	bool m_bHadDocuments = false;
};

// Sends the process's log entries to a folder of its own, once per process.
// Returns the log file's path.
std::string UseTestLogFolder();

std::string ReadTextFile(const std::string& path);
