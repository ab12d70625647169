#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileLock.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/ScratchFolderTest.h"

using namespace std::chrono_literals;

namespace
{
class FileLockTest : public ScratchFolderTest
{
protected:
	std::string LockPath() const { return Sub("lock"); }

	EFileLock Lock(CFileLock& lock, uint32_t index, std::chrono::milliseconds wait = 0ms)
	{
		FileLockReport report;
		const EFileLock eResult = lock.Lock(LockPath(), index, wait, report);
		EXPECT_EQ(report.m_eFault, ELockFileFault::eNone) << "the lock is taken or held elsewhere, not failed";
		return eResult;
	}
};
}

// Each byte is a lock of its own; a second handle, even of this process,
// waits for the first and takes the byte once it is let go of.
TEST_F(FileLockTest, EachByteIsHeldByOneHandleAtATime)
{
	CFileLock first;
	CFileLock second;
	CFileLock other;
	ASSERT_EQ(Lock(first, 1), EFileLock::eLocked);
	EXPECT_TRUE(first.IsLocked());
	EXPECT_EQ(Lock(second, 1, 20ms), EFileLock::eHeldElsewhere);
	EXPECT_FALSE(second.IsLocked());
	EXPECT_EQ(Lock(other, 2), EFileLock::eLocked);

	std::thread releaser([&first]() {
		std::this_thread::sleep_for(30ms);
		first.Release();
	});
	EXPECT_EQ(Lock(second, 1, 10s), EFileLock::eLocked);
	releaser.join();
	EXPECT_FALSE(first.IsLocked());
	EXPECT_EQ(Lock(first, 1), EFileLock::eHeldElsewhere);
	EXPECT_EQ(Read(LockPath()), "") << "the lock file stays empty";
}

// A process that ends while it holds a lock, killed with no chance to let
// go, leaves it to the next one that asks.
TEST_F(FileLockTest, TheLockOfAKilledProcessIsFree)
{
	int ready[2];
	ASSERT_EQ(::pipe(ready), 0);
	const pid_t child = ::fork();
	ASSERT_GE(child, 0);
	if (child == 0)
	{
		CFileLock held;
		FileLockReport report;
		const char result = held.Lock(LockPath(), 3, 0ms, report) == EFileLock::eLocked ? 'y' : 'n';
		(void)!::write(ready[1], &result, 1);
		::pause();
		::_exit(0);
	}
	::close(ready[1]);
	char result = 0;
	ASSERT_EQ(::read(ready[0], &result, 1), 1);
	::close(ready[0]);
	ASSERT_EQ(result, 'y');

	CFileLock lock;
	EXPECT_EQ(Lock(lock, 3, 20ms), EFileLock::eHeldElsewhere);
	::kill(child, SIGKILL);
	ASSERT_EQ(::waitpid(child, nullptr, 0), child);
	EXPECT_EQ(Lock(lock, 3, 10s), EFileLock::eLocked);
}


namespace
{
namespace fs = std::filesystem;

// What a test lays at the lock file's name, "lock" in the scratch folder,
// and what a lock taken there then comes to.
struct AtTheName
{
	const char* m_szWhat;
	void (*m_fnLayOut)(const std::string& folder);
	EFileLock m_eResult;
	ELockFileFault m_eFault;
	int m_iError;
	EUnusableEntry m_eUnusable; // replaced unless the lock failed
	const char* m_szKept;       // the name in the folder a file that held bytes is set aside as; "" for none
	// What the folder holds once the lock is let go of.
	void (*m_fnCheck)(const std::string& folder);
};

int Complain(const AtTheName& test, const std::string& what)
{
	std::fprintf(stderr, "%s: %s\n", test.m_szWhat, what.c_str());
	return 1;
}

std::string DescribeReport(EFileLock eResult, const FileLockReport& report)
{
	return "result " + std::to_string(static_cast<int>(eResult)) + ", fault " +
	       std::to_string(static_cast<int>(report.m_eFault)) + " (" + std::strerror(report.m_iError) +
	       "), unusable " + std::to_string(static_cast<int>(report.m_eUnusable)) +
	       (report.m_bReplaced ? " replaced" : " kept") + ", set aside as '" + report.m_strKept + "'";
}

bool IsEmptyFile(const std::string& path)
{
	return fs::is_regular_file(fs::symlink_status(path)) && fs::file_size(path) == 0;
}

bool HoldsATemporary(const std::string& folder)
{
	for (const auto& entry : fs::directory_iterator(folder))
	{
		if (entry.path().filename().string().ends_with(".tmp"))
			return true;
	}
	return false;
}

class FileLockAtTheNameTest : public FileLockTest
{
protected:
	// Lays the case out and takes the lock in a child that runs as a user
	// the system's permissions hold for (the superuser is refused nothing),
	// which says on stderr what went wrong; then checks the folder. A lock
	// taken must keep a second handle out. What the test lays out as
	// itself is laid out once the folder is the child's.
	void TakeAt(const AtTheName& test, const std::function<void()>& fnLayOutAsTheTest = {})
	{
		SCOPED_TRACE(test.m_szWhat);
		ASSERT_TRUE(GiveToAnotherUser(m_strFolder));
		if (fnLayOutAsTheTest)
			fnLayOutAsTheTest();
		const int status = WaitStatusOfChild([&]() {
			if (!BecomeAUserPermissionsHoldFor())
				return Complain(test, "could not become another user");
			if (test.m_fnLayOut)
				test.m_fnLayOut(m_strFolder);
			CFileLock lock;
			FileLockReport report;
			const EFileLock eResult = lock.Lock(LockPath(), 0, 0ms, report);
			const std::string kept = *test.m_szKept ? Sub(test.m_szKept) : "";
			if (eResult != test.m_eResult || report.m_eFault != test.m_eFault || report.m_iError != test.m_iError ||
			    report.m_eUnusable != test.m_eUnusable || report.m_strKept != kept ||
			    report.m_bReplaced != (test.m_eUnusable != EUnusableEntry::eNone && test.m_eResult == EFileLock::eLocked))
				return Complain(test, DescribeReport(eResult, report));
			CFileLock second;
			if (eResult == EFileLock::eLocked &&
			    second.Lock(LockPath(), 0, 0ms, report) != EFileLock::eHeldElsewhere)
				return Complain(test, "a second handle took the lock too");
			return 0;
		});
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lock went otherwise (see above)";
		fs::permissions(m_strFolder, fs::perms::owner_all);
		test.m_fnCheck(m_strFolder);
		EXPECT_FALSE(HoldsATemporary(m_strFolder));
	}

	static void MakeUnwritable(const std::string& folder)
	{
		fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
	}
};
}

// The lock file is used whatever stands at its name, except a folder: a
// file with another link as it is, and what no program of this user could
// lock (a link, a pipe, a socket, a read-only file) replaced with an empty
// file, never followed or written. A folder at the name, or one that cannot
// take a new file, fails the lock with the cause and stays as it was.
TEST_F(FileLockAtTheNameTest, WhatStandsAtTheNameIsUsedReplacedOrKept)
{
	const AtTheName kCases[] = {
	    {"a file of the player's that holds bytes", [](const std::string& folder) { Write(folder + "/lock", "kept"); },
	     EFileLock::eLocked, ELockFileFault::eNone, 0, EUnusableEntry::eNone, "",
	     [](const std::string& folder) { EXPECT_EQ(Read(folder + "/lock"), "kept"); }},
	    {"a file with a second link, from a backup made of hard links",
	     [](const std::string& folder) {
		     Write(folder + "/lock", "");
		     fs::create_hard_link(folder + "/lock", folder + "/backup");
	     },
	     EFileLock::eLocked, ELockFileFault::eNone, 0, EUnusableEntry::eNone, "",
	     [](const std::string& folder) {
		     EXPECT_EQ(fs::hard_link_count(folder + "/lock"), 2u);
		     EXPECT_TRUE(fs::equivalent(folder + "/lock", folder + "/backup"));
	     }},
	    {"a symbolic link to a file of the player's",
	     [](const std::string& folder) {
		     Write(folder + "/target", "the player's file");
		     fs::create_symlink(folder + "/target", folder + "/lock");
	     },
	     EFileLock::eLocked, ELockFileFault::eNone, 0, EUnusableEntry::eSymbolicLink, "",
	     [](const std::string& folder) {
		     EXPECT_TRUE(IsEmptyFile(folder + "/lock"));
		     EXPECT_EQ(Read(folder + "/target"), "the player's file");
	     }},
	    {"a symbolic link that leads nowhere",
	     [](const std::string& folder) { fs::create_symlink(folder + "/nowhere", folder + "/lock"); },
	     EFileLock::eLocked, ELockFileFault::eNone, 0, EUnusableEntry::eSymbolicLink, "",
	     [](const std::string& folder) {
		     EXPECT_TRUE(IsEmptyFile(folder + "/lock"));
		     EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/nowhere")));
	     }},
	    {"a named pipe", [](const std::string& folder) { ::mkfifo((folder + "/lock").c_str(), 0644); },
	     EFileLock::eLocked, ELockFileFault::eNone, 0, EUnusableEntry::ePipe, "",
	     [](const std::string& folder) { EXPECT_TRUE(IsEmptyFile(folder + "/lock")); }},
	    {"a socket",
	     [](const std::string& folder) {
		     const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
		     sockaddr_un address {};
		     address.sun_family = AF_UNIX;
		     std::snprintf(address.sun_path, sizeof(address.sun_path), "%s/lock", folder.c_str());
		     (void)!::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
		     ::close(socket);
	     },
	     EFileLock::eLocked, ELockFileFault::eNone, 0, EUnusableEntry::eSocket, "",
	     [](const std::string& folder) { EXPECT_TRUE(IsEmptyFile(folder + "/lock")); }},
	    {"an empty file the player made read-only",
	     [](const std::string& folder) {
		     Write(folder + "/lock", "");
		     fs::permissions(folder + "/lock", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
	     },
	     EFileLock::eLocked, ELockFileFault::eNone, 0, EUnusableEntry::eFileNotWritable, "",
	     [](const std::string& folder) {
		     EXPECT_TRUE(IsEmptyFile(folder + "/lock"));
		     EXPECT_EQ(fs::status(folder + "/lock").permissions() & fs::perms::owner_write, fs::perms::owner_write);
	     }},
	    {"a folder",
	     [](const std::string& folder) {
		     fs::create_directory(folder + "/lock");
		     Write(folder + "/lock/inside", "the player's");
	     },
	     EFileLock::eFailed, ELockFileFault::eFolderAtName, EISDIR, EUnusableEntry::eNone, "",
	     [](const std::string& folder) { EXPECT_EQ(Read(folder + "/lock/inside"), "the player's"); }},
	    {"a symbolic link in a folder this user cannot write",
	     [](const std::string& folder) {
		     fs::create_symlink(folder + "/nowhere", folder + "/lock");
		     MakeUnwritable(folder);
	     },
	     EFileLock::eFailed, ELockFileFault::eCannotMakeFile, EACCES, EUnusableEntry::eSymbolicLink, "",
	     [](const std::string& folder) { EXPECT_TRUE(fs::is_symlink(folder + "/lock")); }},
	    {"nothing, in a folder this user cannot write", [](const std::string& folder) { MakeUnwritable(folder); },
	     EFileLock::eFailed, ELockFileFault::eCannotMakeFile, EACCES, EUnusableEntry::eNone, "",
	     [](const std::string& folder) { EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/lock"))); }},
	};
	for (const AtTheName& test : kCases)
	{
		TakeAt(test);
		// Each case in a scratch folder of its own.
		TearDown();
		SetUp();
	}
}

// A file another user made (the superuser, in a run under sudo) cannot be
// opened for writing; what it holds is not the game's, so it is set aside
// before a new file takes its name.
TEST_F(FileLockAtTheNameTest, AFileOfAnotherUserThatHoldsBytesIsSetAside)
{
	if (::geteuid() != 0)
		GTEST_SKIP() << "only the superuser makes a file of another user's";
	TakeAt({"a file of the superuser's that holds bytes", nullptr, EFileLock::eLocked, ELockFileFault::eNone, 0,
	        EUnusableEntry::eFileNotWritable, "lock.kept",
	        [](const std::string& folder) {
		        EXPECT_TRUE(IsEmptyFile(folder + "/lock"));
		        EXPECT_EQ(Read(folder + "/lock.kept"), "the superuser's");
	        }},
	       [this]() {
		       Write(LockPath(), "the superuser's");
		       fs::permissions(LockPath(), fs::perms::owner_read | fs::perms::owner_write);
	       });
}

// Copies that meet an entry they cannot use at the same moment replace it
// once between them and then take turns: at no moment do two of them hold
// the byte. Each holder makes a marker file that only one can make at a time.
TEST_F(FileLockTest, CopiesThatReplaceTheEntryAtOnceNeverHoldTogether)
{
	constexpr int kCopies = 6;
	const bool bSuperuser = ::geteuid() == 0;
	// What the copies meet at the name, round by round.
	const std::function<void()> kEntries[] = {
	    [this]() { std::filesystem::create_symlink(Sub("nowhere"), LockPath()); },
	    [this]() { ::mkfifo(LockPath().c_str(), 0644); },
	    [this, bSuperuser]() {
		    // A file the superuser made for a copy that runs as another user,
		    // or one the player made read-only.
		    Write(LockPath(), "");
		    ::chmod(LockPath().c_str(), bSuperuser ? 0644 : 0444);
	    },
	};
	ASSERT_TRUE(GiveToAnotherUser(m_strFolder));
	for (int round = 0; round < 3 * static_cast<int>(std::size(kEntries)); ++round)
	{
		SCOPED_TRACE("round " + std::to_string(round));
		std::filesystem::remove(LockPath());
		kEntries[round % std::size(kEntries)]();
		int go[2];
		ASSERT_EQ(::pipe(go), 0);
		std::vector<pid_t> copies;
		for (int copy = 0; copy < kCopies; ++copy)
		{
			const pid_t child = ::fork();
			if (child == 0)
			{
				::close(go[1]);
				char started = 0;
				if (!BecomeAUserPermissionsHoldFor() || ::read(go[0], &started, 1) != 0)
					::_exit(2);
				CFileLock lock;
				FileLockReport report;
				if (lock.Lock(LockPath(), 0, 10s, report) != EFileLock::eLocked)
					::_exit(3);
				const int marker = ::open(Sub("holder").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
				if (marker < 0)
					::_exit(4);
				::usleep(2000);
				::close(marker);
				::unlink(Sub("holder").c_str());
				::_exit(report.m_bReplaced ? 10 : 0);
			}
			ASSERT_GT(child, 0);
			copies.push_back(child);
		}
		::close(go[0]);
		// All start at once as the pipe closes.
		::close(go[1]);
		int replaced = 0;
		for (const pid_t child : copies)
		{
			int status = 0;
			ASSERT_EQ(::waitpid(child, &status, 0), child);
			ASSERT_TRUE(WIFEXITED(status));
			EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 10)
			    << "exit code " << WEXITSTATUS(status) << (WEXITSTATUS(status) == 4 ? ": two held at once" : "");
			replaced += WEXITSTATUS(status) == 10;
		}
		EXPECT_EQ(replaced, 1) << "the entry is replaced once";
		EXPECT_TRUE(IsEmptyFile(LockPath()));
		EXPECT_FALSE(HoldsATemporary(m_strFolder));
	}
}
