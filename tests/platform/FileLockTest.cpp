#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileLock.h"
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
		int error = -1;
		const EFileLock eResult = lock.Lock(LockPath(), index, wait, error);
		EXPECT_EQ(error, 0) << "the lock is taken or held elsewhere, not failed";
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
		int error = 0;
		const char result = held.Lock(LockPath(), 3, 0ms, error) == EFileLock::eLocked ? 'y' : 'n';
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

// A backup of the folder made of hard links gives the lock file a second
// name: the file is used as it is, and a lock through either name excludes
// one through the other.
TEST_F(FileLockTest, AFileWithAnotherLinkIsUsed)
{
	Write(LockPath(), "");
	std::filesystem::create_hard_link(LockPath(), Sub("backup"));
	CFileLock lock;
	CFileLock second;
	ASSERT_EQ(Lock(lock, 0), EFileLock::eLocked);
	int error = 0;
	EXPECT_EQ(second.Lock(Sub("backup"), 0, 0ms, error), EFileLock::eHeldElsewhere);
	EXPECT_EQ(std::filesystem::hard_link_count(LockPath()), 2u);
	EXPECT_EQ(Read(Sub("backup")), "");
}

// What stands at the lock file's name and is not a plain file of its own
// is never opened through nor changed: the lock fails with the reason.
TEST_F(FileLockTest, ALinkOrAFolderAtTheNameIsRefusedAndKept)
{
	Write(Sub("target"), "the player's file");
	std::filesystem::create_symlink(Sub("target"), LockPath());
	CFileLock lock;
	int error = 0;
	EXPECT_EQ(lock.Lock(LockPath(), 0, 0ms, error), EFileLock::eFailed);
	EXPECT_EQ(error, ELOOP);
	EXPECT_FALSE(lock.IsLocked());
	EXPECT_EQ(Read(Sub("target")), "the player's file");

	std::filesystem::remove(LockPath());
	std::filesystem::create_directory(LockPath());
	EXPECT_EQ(lock.Lock(LockPath(), 0, 0ms, error), EFileLock::eFailed);
	EXPECT_NE(error, 0);
	EXPECT_TRUE(std::filesystem::is_directory(LockPath()));

	// A file already there keeps what it holds.
	std::filesystem::remove(LockPath());
	Write(LockPath(), "kept");
	EXPECT_EQ(lock.Lock(LockPath(), 0, 0ms, error), EFileLock::eLocked);
	EXPECT_EQ(Read(LockPath()), "kept");
}
