#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ExclusiveFile.h"
#include "platform/NewFile.h"
#include "platform/ParseNumber.h"
#include "platform/Process.h"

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
	{
		errno = ENOENT;
		return false;
	}
	for (size_t i = 1; i <= mapped.size(); ++i)
	{
		if (i == mapped.size() || mapped[i] == '/')
		{
			const std::string prefix = mapped.substr(0, i);
			if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
				return false;
		}
	}
	if (FolderExists(mapped))
		return true;
	// Something else took the name.
	errno = ENOTDIR;
	return false;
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
	EReadOpen result = eReadFailed;
	int error = 0;
	const int fd = OpenRegularFileForReading(path, result, error);
	if (fd < 0)
		return false;
	struct stat st {};
	bool bEnds = false;
	if (::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) >= ending.size())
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

FileIdentity GetFileIdentity(const std::string& path)
{
	struct stat st {};
	if (::stat(MapPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
		return {};
	FileIdentity identity;
	identity.m_uDevice = static_cast<uint64_t>(st.st_dev);
	identity.m_uInode = static_cast<uint64_t>(st.st_ino);
	identity.m_iModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
	identity.m_iSize = static_cast<int64_t>(st.st_size);
	return identity;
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

namespace
{
// Gives the handle back closed, as a refused open does.
int CloseRefused(int fd, EReadOpen why, EReadOpen& result, int error, int& errorOut)
{
	::close(fd);
	result = why;
	errorOut = error;
	return -1;
}

// Pieces a whole-file read asks the system for: a small file comes in one.
constexpr size_t kReadPiece = 64 * 1024;

// Appends what the handle gives up to its end, but never more than limit + 1
// bytes in all: the one byte over tells a file that is too large. False with
// error set when a read failed.
bool ReadUpTo(int fd, size_t limit, std::string& read, int& error)
{
	while (read.size() <= limit)
	{
		const size_t room = limit - read.size();
		const size_t want = room < kReadPiece ? room + 1 : kReadPiece;
		const size_t at = read.size();
		read.resize(at + want);
		const ssize_t got = ::read(fd, read.data() + at, want);
		read.resize(at + (got > 0 ? static_cast<size_t>(got) : 0));
		if (got == 0)
			return true;
		if (got < 0 && errno != EINTR)
		{
			error = errno;
			return false;
		}
	}
	return true;
}
}

int OpenRegularFileForReading(const std::string& path, EReadOpen& result, int& error)
{
	// Without blocking: the open of a pipe waits for a writer, however long.
	const int fd = ::open(MapPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
	if (fd < 0)
	{
		result = eReadFailed;
		error = errno;
		return -1;
	}
	struct stat st {};
	if (::fstat(fd, &st) != 0)
		return CloseRefused(fd, eReadFailed, result, errno, error);
	if (!S_ISREG(st.st_mode))
		return CloseRefused(fd, eReadNotAFile, result, 0, error);
	// A regular file's reads never wait anyway; the handle is left as a
	// plain open would have made it.
	const int flags = ::fcntl(fd, F_GETFL);
	if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
		return CloseRefused(fd, eReadFailed, result, errno, error);
	result = eReadOpened;
	error = 0;
	return fd;
}

ESmallFileRead ReadWholeFileUpTo(const std::string& path, size_t maxBytes, std::string& contents, int& error)
{
	EReadOpen opened = eReadFailed;
	const int fd = OpenRegularFileForReading(path, opened, error);
	if (fd < 0)
		return opened == eReadNotAFile ? eSmallFileNotAFile : eSmallFileFailed;
	// Read to its end rather than to the size the system gives: the file may
	// grow meanwhile, and some files report no size at all.
	std::string read;
	const bool bRead = ReadUpTo(fd, maxBytes, read, error);
	::close(fd);
	if (!bRead)
		return eSmallFileFailed;
	if (read.size() > maxBytes)
		return eSmallFileTooLarge;
	contents = std::move(read);
	error = 0;
	return eSmallFileRead;
}

bool ReadWholeFileUpTo(const std::string& path, size_t maxBytes, std::string& contents)
{
	int error = 0;
	return ReadWholeFileUpTo(path, maxBytes, contents, error) == eSmallFileRead;
}

namespace
{
// The whole text, or false with errno set.
bool WriteAll(int fd, const std::string& contents)
{
	int error = 0;
	if (WriteToFile(fd, contents, error))
		return true;
	errno = error;
	return false;
}

// Enough fresh names that a folder holding a few planted ones still lets a
// write through, few enough that a folder we cannot write fails at once.
constexpr unsigned kMaxTemporaryNameTries = 100;

constexpr const char* kTemporaryEnding = ".tmp";

bool IsAllDigits(std::string_view text)
{
	return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process whose write of the file named name made the entry, when the
// entry has the name GetTemporaryPathBeside gives; false for any other name.
bool ReadTemporaryWriter(std::string_view entry, const std::string& name, long& processId)
{
	const std::string_view ending = kTemporaryEnding;
	if (entry.size() <= name.size() + 1 + ending.size() || entry.substr(0, name.size()) != name ||
	    entry[name.size()] != '.' || entry.substr(entry.size() - ending.size()) != ending)
		return false;
	const std::string_view numbers = entry.substr(name.size() + 1, entry.size() - name.size() - 1 - ending.size());
	const size_t dash = numbers.find('-');
	uint32_t writer = 0;
	if (dash == std::string_view::npos || !IsAllDigits(numbers.substr(dash + 1)) ||
	    !ParseDecimalU32(numbers.substr(0, dash), INT32_MAX, writer))
		return false;
	processId = static_cast<long>(writer);
	return true;
}

// The entries of the open folder that are temporaries of the file named
// name whose writer has ended, among the first entries the folder lists.
std::vector<std::string> ListStaleTemporaries(int folderFd, const std::string& name)
{
	std::vector<std::string> stale;
	// The listing gets a descriptor of its own, closed with it.
	DIR* dir = ::fdopendir(::dup(folderFd));
	if (!dir)
		return stale;
	unsigned looked = 0;
	for (const dirent* entry = nullptr; looked < kMaxEntriesLookedAtPerWrite && (entry = ::readdir(dir)); ++looked)
	{
		long writer = 0;
		if (ReadTemporaryWriter(entry->d_name, name, writer) && HasProcessEnded(writer))
			stale.push_back(entry->d_name);
	}
	::closedir(dir);
	return stale;
}
}

std::string GetTemporaryPathBeside(const std::string& path)
{
	static std::atomic<uint64_t> s_next {0};
	return MapPath(path) + "." + std::to_string(::getpid()) + "-" + std::to_string(++s_next) + kTemporaryEnding;
}

// A temporary of a running process (this one included) may still be
// written, and only a regular file is ours: a link or a folder at such a
// name is never removed, nor followed.
void RemoveStaleTemporaries(const std::string& path)
{
	const std::string mapped = MapPath(path);
	const size_t slash = mapped.rfind('/');
	const std::string folder = slash == std::string::npos ? "." : mapped.substr(0, slash + 1);
	const std::string name = slash == std::string::npos ? mapped : mapped.substr(slash + 1);
	const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (folderFd < 0)
		return;
	for (const std::string& entry : ListStaleTemporaries(folderFd, name))
	{
		struct stat st {};
		if (::fstatat(folderFd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
			::unlinkat(folderFd, entry.c_str(), 0);
	}
	::close(folderFd);
}

bool WriteFileAtomically(const std::string& path, const std::string& contents)
{
	const std::string mapped = MapPath(path);
	RemoveStaleTemporaries(mapped);
	for (unsigned attempt = 0; attempt < kMaxTemporaryNameTries; ++attempt)
	{
		const std::string temporary = GetTemporaryPathBeside(mapped);
		CNewFile file;
		if (!file.Create(temporary))
		{
			// Something is at that name already: another name.
			if (file.GetError() == EEXIST || file.GetError() == ELOOP)
				continue;
			errno = file.GetError();
			return false;
		}
		if (!file.Write(contents) || !file.Finish())
		{
			const int error = file.GetError();
			::unlink(temporary.c_str());
			errno = error;
			return false;
		}
		// The rename replaces whatever is at the final name, a link too,
		// never the file a link there points to.
		if (::rename(temporary.c_str(), mapped.c_str()) != 0)
		{
			const int error = errno;
			::unlink(temporary.c_str());
			errno = error;
			return false;
		}
		return true;
	}
	errno = EEXIST;
	return false;
}

bool WriteFileDurably(const std::string& path, const std::string& contents)
{
	EWriteOpen result = eWriteFailed;
	int error = 0;
	const int fd = OpenFileForRewriting(path, result, error);
	if (fd < 0)
	{
		errno = error;
		return false;
	}
	const bool bDone = ::ftruncate(fd, 0) == 0 && WriteAll(fd, contents) && ::fsync(fd) == 0;
	error = errno;
	const bool bClosed = ::close(fd) == 0;
	if (!bDone)
		errno = error;
	return bDone && bClosed;
}

bool IsSymbolicLink(const std::string& path)
{
	struct stat st {};
	return ::lstat(MapPath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool PathEntryExists(const std::string& path)
{
	struct stat st {};
	return ::lstat(MapPath(path).c_str(), &st) == 0;
}

bool RenamePath(const std::string& from, const std::string& to)
{
	return ::rename(MapPath(from).c_str(), MapPath(to).c_str()) == 0;
}

namespace
{
// No folder of ours holds this many entries of one name.
constexpr unsigned kMaxNumberedNames = 1000;

// Renames the entry from (in fromFolder, a descriptor or AT_FDCWD) to to (in
// toFolder); fails with EEXIST rather than replace what is at to.
bool RenameWithoutReplacing(int fromFolder, const std::string& from, int toFolder, const std::string& to)
{
	if (::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0)
		return true;
	if (errno != EINVAL && errno != ENOSYS)
		return false;
	// A file system that cannot refuse by itself: look first.
	struct stat st {};
	if (::fstatat(toFolder, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
	{
		errno = EEXIST;
		return false;
	}
	return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0;
}

// Renames from to the first free one of to, to.2, to.3 and so on. The number
// used, 1 for to itself; 0 when it could not be renamed.
unsigned RenameToFreeName(int fromFolder, const std::string& from, int toFolder, const std::string& to)
{
	for (unsigned number = 1; number <= kMaxNumberedNames; ++number)
	{
		if (RenameWithoutReplacing(fromFolder, from, toFolder, number == 1 ? to : to + "." + std::to_string(number)))
			return number;
		if (errno != EEXIST)
			return 0;
	}
	return 0;
}

// A folder itself, never one a link at its name points to; -1 with errno
// ELOOP or ENOTDIR for a link.
int OpenFolderNotThroughLink(const std::string& mapped)
{
	return ::open(mapped.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}
}

std::string SetPathAside(const std::string& path, const std::string& ending)
{
	const unsigned number = RenameToFreeName(AT_FDCWD, MapPath(path), AT_FDCWD, MapPath(path + ending));
	if (number == 0)
		return {};
	return number == 1 ? path + ending : path + ending + "." + std::to_string(number);
}

bool MoveFolderEntries(const std::string& fromFolder, const std::string& toFolder,
                       const std::function<bool(const std::string& name)>& shouldMove)
{
	const int fromFd = OpenFolderNotThroughLink(MapPath(fromFolder));
	if (fromFd < 0)
		return false;
	const int toFd = OpenFolderNotThroughLink(MapPath(toFolder));
	if (toFd < 0)
	{
		::close(fromFd);
		return false;
	}
	// The listing gets a descriptor of its own, closed with it.
	DIR* dir = ::fdopendir(::dup(fromFd));
	if (!dir)
	{
		::close(fromFd);
		::close(toFd);
		return false;
	}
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
		bAllMoved = RenameToFreeName(fromFd, name, toFd, name) != 0 && bAllMoved;
	::close(fromFd);
	::close(toFd);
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
	const int removeError = error.value();
	if (!std::filesystem::exists(std::filesystem::symlink_status(mapped, error)))
		return true;
	errno = removeError != 0 ? removeError : EEXIST;
	return false;
}

bool DeleteEmptyFolder(const std::string& path)
{
	if (::rmdir(MapPath(path).c_str()) == 0 || errno == ENOENT)
		return true;
	// Some systems answer EEXIST for a folder that holds entries.
	if (errno == EEXIST)
		errno = ENOTEMPTY;
	return false;
}

bool EveryFolderEntry(const std::string& folder, const std::function<bool(const std::string& name)>& fnTest)
{
	DIR* dir = ::opendir(MapPath(folder).c_str());
	if (!dir)
		return false;
	bool bEvery = true;
	while (const dirent* entry = ::readdir(dir))
	{
		const std::string name = entry->d_name;
		if (name != "." && name != ".." && !fnTest(name))
		{
			bEvery = false;
			break;
		}
	}
	::closedir(dir);
	return bEvery;
}

bool IsMountPoint(const std::string& path)
{
	const std::string mapped = MapPath(path);
	struct statx found {};
	if (::statx(AT_FDCWD, mapped.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &found) != 0 ||
	    !S_ISDIR(found.stx_mode))
		return false;
	if ((found.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
		return (found.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
	// A system that cannot say: a folder on another device than the one
	// holding it (a folder bound from the same device is missed).
	struct stat self {};
	struct stat parent {};
	return ::stat(mapped.c_str(), &self) == 0 && ::stat((mapped + "/..").c_str(), &parent) == 0 &&
	       self.st_dev != parent.st_dev;
}
