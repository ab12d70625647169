#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include <stdlib.h>

// The environment variables the user's folders are found by, kept as they
// were when this was made and put back when it goes, so a test may set them
// as it needs.
class CSavedUserFolderVariables
{
public:
	CSavedUserFolderVariables()
	{
		for (const char* szName : {"XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "HOME"})
		{
			const char* szValue = std::getenv(szName);
			m_vecSaved.push_back({szName, szValue ? std::string(szValue) : std::string(), szValue != nullptr});
		}
	}
	~CSavedUserFolderVariables()
	{
		for (const Saved& saved : m_vecSaved)
		{
			if (saved.m_bSet)
				::setenv(saved.m_strName.c_str(), saved.m_strValue.c_str(), 1);
			else
				::unsetenv(saved.m_strName.c_str());
		}
	}
	CSavedUserFolderVariables(const CSavedUserFolderVariables&) = delete;
	CSavedUserFolderVariables& operator=(const CSavedUserFolderVariables&) = delete;

	// A home folder with a configuration folder of its own below it and no
	// documents variable: the documents folder is found from the user folders
	// file there, else it is home + "/Documents".
	static void UseHomeFolder(const std::string& home, const std::string& configFolder)
	{
		::unsetenv("XDG_DOCUMENTS_DIR");
		::setenv("HOME", home.c_str(), 1);
		::setenv("XDG_CONFIG_HOME", configFolder.c_str(), 1);
	}

private:
	struct Saved
	{
		std::string m_strName;
		std::string m_strValue;
		bool m_bSet;
	};
	std::vector<Saved> m_vecSaved;
};
