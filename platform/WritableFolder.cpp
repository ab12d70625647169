/*
 * Makes a folder and tries up to eight probe file names in it, stopping at the first success or at
 * an error other than a taken name.
 */
#include "platform/WritableFolder.h"

#include "platform/ExclusiveFile.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <unistd.h>

namespace
{
// Names a file of another run may still hold are passed over.
constexpr int kProbeNames = 8;
}

bool MakeWritableFolder(const std::string& path, int& error)
{
	if (!CreateFolderPath(path))
	{
		error = errno;
		return false;
	}
	std::string folder = MapPath(path);
	if (folder.back() != '/')
		folder += '/';
	for (int number = 0; number < kProbeNames; ++number)
	{
		const std::string probe =
		    folder + ".write-test-" + std::to_string(::getpid()) + "-" + std::to_string(number);
		const int handle = CreateFileExclusively(probe, error);
		if (handle >= 0)
		{
			CloseFile(handle);
			DeleteFilePath(probe);
			return true;
		}
		if (error != EEXIST)
			return false;
	}
	// All eight names were taken, so error still holds EEXIST.
	return false;
}
