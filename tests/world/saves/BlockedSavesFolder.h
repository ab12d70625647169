#pragma once
#include <string>

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"

// A save that cannot be written, whoever the tests run as: Block moves the
// home folder's "Saves" folder aside and puts a plain file in its place, so
// that no slot folder can be made or written below it. Unblock (or the end
// of the object) removes the file and puts the folder with its slots back.
class CBlockedSavesFolder
{
public:
	CBlockedSavesFolder() = default;
	~CBlockedSavesFolder() { Unblock(); }
	CBlockedSavesFolder(const CBlockedSavesFolder&) = delete;
	CBlockedSavesFolder& operator=(const CBlockedSavesFolder&) = delete;

	// True when the folder has been replaced by the file.
	bool Block()
	{
		if (m_bAside)
			return m_bBlocked;
		m_strSaves = GetHomeFolder("Tavrok") + "Saves";
		CreateFolderPath(m_strSaves);
		m_bAside = RenamePath(m_strSaves, m_strSaves + ".aside");
		m_bBlocked = m_bAside && WriteFileDurably(m_strSaves, "in the way\n");
		return m_bBlocked;
	}

	void Unblock()
	{
		if (!m_bAside)
			return;
		DeletePathRecursively(m_strSaves);
		RenamePath(m_strSaves + ".aside", m_strSaves);
		m_bAside = false;
		m_bBlocked = false;
	}

private:
	std::string m_strSaves;
	bool m_bAside = false;
	bool m_bBlocked = false;
};
