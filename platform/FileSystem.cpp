#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// An entry of a mapped folder, its name as the system listed it.
std::string Inside(const std::string& mappedFolder, const std::string& name)
{
	return mappedFolder + (!mappedFolder.empty() && mappedFolder.back() == '/' ? "" : "/") + name;
}
}

std::string MapPath(const std::string& path)
{
	std::string mapped = path;
	const size_t lastSlash = mapped.rfind('/');
	for (size_t i = lastSlash == std::string::npos ? 0 : lastSlash + 1; i < mapped.size(); ++i)
	{
		if (mapped[i] == '\\')
			mapped[i] = '/';
	}
	return mapped;
}

bool FileExists(const std::string& path)
{
	struct stat st {};
	return ::stat(MapPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path)
{
	struct stat st {};
	return ::stat(MapPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolderPath(const std::string& path)
{
	const std::string mapped = MapPath(path);
	if (mapped.empty())
		return false;
	for (size_t i = 1; i <= mapped.size(); ++i)
	{
		if (i == mapped.size() || mapped[i] == '/')
		{
			const std::string prefix = mapped.substr(0, i);
			if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
				return false;
		}
	}
	return FolderExists(mapped);
}

bool DeleteFilePath(const std::string& path)
{
	return ::unlink(MapPath(path).c_str()) == 0;
}

std::string GetProgramFolder()
{
	char buffer[4096];
	const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
	if (length <= 0)
		return "./";
	std::string folder(buffer, static_cast<size_t>(length));
	const size_t slash = folder.rfind('/');
	return slash == std::string::npos ? std::string("./") : folder.substr(0, slash + 1);
}

std::vector<std::string> ListFolderFiles(const std::string& folder)
{
	std::vector<std::string> names;
	const std::string mapped = MapPath(folder);
	DIR* dir = ::opendir(mapped.c_str());
	if (!dir)
		return names;
	while (const dirent* entry = ::readdir(dir))
	{
		const std::string name = entry->d_name;
		if (name == "." || name == "..")
			continue;
		const std::string full = Inside(mapped, name);
		struct stat st {};
		if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
			names.push_back(name);
	}
	::closedir(dir);
	return names;
}

bool FileEndsWith(const std::string& path, const std::string& ending)
{
	const int fd = ::open(MapPath(path).c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return false;
	struct stat st {};
	bool bEnds = false;
	if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) >= ending.size())
	{
		std::string tail(ending.size(), '\0');
		const off_t at = st.st_size - static_cast<off_t>(ending.size());
		bEnds = ::pread(fd, tail.data(), tail.size(), at) == static_cast<ssize_t>(tail.size()) && tail == ending;
	}
	::close(fd);
	return bEnds;
}

int64_t GetLastWriteTime(const std::string& path)
{
	const std::string mapped = MapPath(path);
	struct stat st {};
	if (::stat(mapped.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(mapped.c_str(), R_OK) != 0)
		return 0;
	return static_cast<int64_t>(st.st_mtime);
}

bool ReadWholeFile(const std::string& path, std::string& contents)
{
	std::ifstream in(MapPath(path), std::ios::binary);
	if (!in)
		return false;
	std::ostringstream buffer;
	buffer << in.rdbuf();
	contents = buffer.str();
	return !in.bad();
}

bool ReadWholeFileUpTo(const std::string& path, size_t maxBytes, std::string& contents)
{
	struct stat st {};
	if (::stat(MapPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
	    static_cast<uint64_t>(st.st_size) > maxBytes)
		return false;
	// The file may have grown since it was looked at.
	std::string read;
	if (!ReadWholeFile(path, read) || read.size() > maxBytes)
		return false;
	contents = std::move(read);
	return true;
}

namespace
{
bool WriteAll(int fd, const std::string& contents)
{
	size_t written = 0;
	while (written < contents.size())
	{
		const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
		if (n < 0)
		{
			if (errno == EINTR)
				continue;
			return false;
		}
		written += static_cast<size_t>(n);
	}
	return true;
}
}

bool WriteFileAtomically(const std::string& path, const std::string& contents)
{
	const std::string mapped = MapPath(path);
	const std::string temporary = mapped + ".tmp";
	const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if (fd < 0)
		return false;
	if (!WriteAll(fd, contents))
	{
		::close(fd);
		::unlink(temporary.c_str());
		return false;
	}
	const bool synced = ::fsync(fd) == 0;
	if (::close(fd) != 0 || !synced || ::rename(temporary.c_str(), mapped.c_str()) != 0)
	{
		::unlink(temporary.c_str());
		return false;
	}
	return true;
}


bool WriteFileDurably(const std::string& path, const std::string& contents)
{
	const int fd = ::open(MapPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if (fd < 0)
		return false;
	const bool bWritten = WriteAll(fd, contents);
	const bool bSynced = bWritten && ::fsync(fd) == 0;
	const bool bClosed = ::close(fd) == 0;
	return bWritten && bSynced && bClosed;
}

bool RenamePath(const std::string& from, const std::string& to)
{
	return ::rename(MapPath(from).c_str(), MapPath(to).c_str()) == 0;
}

namespace
{
// No folder of ours holds this many entries of one name.
constexpr unsigned kMaxNumberedNames = 1000;

// Takes mapped paths; fails with EEXIST rather than replace what is at to.
bool RenameWithoutReplacing(const std::string& from, const std::string& to)
{
	if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
		return true;
	if (errno != EINVAL && errno != ENOSYS)
		return false;
	// A file system that cannot refuse by itself: look first.
	struct stat st {};
	if (::lstat(to.c_str(), &st) == 0)
	{
		errno = EEXIST;
		return false;
	}
	return ::rename(from.c_str(), to.c_str()) == 0;
}

// Renames from to the first free one of to, to.2, to.3 and so on (mapped
// paths). The number used, 1 for to itself; 0 when it could not be renamed.
unsigned RenameToFreeName(const std::string& from, const std::string& to)
{
	for (unsigned number = 1; number <= kMaxNumberedNames; ++number)
	{
		if (RenameWithoutReplacing(from, number == 1 ? to : to + "." + std::to_string(number)))
			return number;
		if (errno != EEXIST)
			return 0;
	}
	return 0;
}
}

std::string SetPathAside(const std::string& path, const std::string& ending)
{
	const unsigned number = RenameToFreeName(MapPath(path), MapPath(path + ending));
	if (number == 0)
		return {};
	return number == 1 ? path + ending : path + ending + "." + std::to_string(number);
}

bool MoveFolderEntries(const std::string& fromFolder, const std::string& toFolder,
                       const std::function<bool(const std::string& name)>& shouldMove)
{
	const std::string from = MapPath(fromFolder);
	const std::string to = MapPath(toFolder);
	DIR* dir = ::opendir(from.c_str());
	if (!dir)
		return false;
	// Listed in full first: the folder changes as the entries leave it.
	std::vector<std::string> names;
	while (const dirent* entry = ::readdir(dir))
	{
		const std::string name = entry->d_name;
		if (name != "." && name != ".." && shouldMove(name))
			names.push_back(name);
	}
	::closedir(dir);
	bool bAllMoved = true;
	for (const std::string& name : names)
		bAllMoved = RenameToFreeName(Inside(from, name), Inside(to, name)) != 0 && bAllMoved;
	return bAllMoved;
}

bool SyncFolder(const std::string& path)
{
	const int fd = ::open(MapPath(path).c_str(), O_RDONLY | O_DIRECTORY);
	if (fd < 0)
		return false;
	const bool bSynced = ::fsync(fd) == 0;
	::close(fd);
	return bSynced;
}

bool DeletePathRecursively(const std::string& path)
{
	std::error_code error;
	const std::filesystem::path mapped(MapPath(path));
	std::filesystem::remove_all(mapped, error);
	return !std::filesystem::exists(mapped, error);
}
