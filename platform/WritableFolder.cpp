#include "platform/WritableFolder.h"

#include "platform/ExclusiveFile.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Names a file of another run may still hold are passed over.
constexpr int kProbeNames = 8;

// Why the folder is not there after it was made: something else at the name
// or on the way to it, or the reason the system gives for the name.
int WhyNoFolder(const std::string& path)
{
	struct stat st {};
	if (::stat(MapPath(path).c_str(), &st) == 0)
		return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
	return errno;
}
}

bool MakeWritableFolder(const std::string& path, int& error)
{
	if (!CreateFolderPath(path))
	{
		error = WhyNoFolder(path);
		if (error == 0)
			error = EACCES;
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
	return false;
}
