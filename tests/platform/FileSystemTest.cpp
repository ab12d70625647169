/*
 * Runs the file helpers of platform/FileSystem.h against a real file system and looks at what they
 * leave behind. A case plants files, links, folders or pipes in the fixture's scratch folder,
 * calls the helper, then checks the result through Read, EntryNames or std::filesystem, so that a
 * helper is not used to vouch for itself. Cases about stale temporaries need the id of a process
 * that has ended, and the file-size case runs its write in a child process. Where the cause of a
 * failure matters, errno is compared straight after the call, before anything else can change it.
 */
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/FolderEntryNames.h"
#include "tests/platform/ScratchFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// The part a system folder gave stays byte for byte; the game's backslash
// parts after its last '/' become separators.
const struct
{
	const char* m_szPath;
	// A path without any '/' is mapped whole, as "res\splashscreen.png" is. Doubled separators are
	// kept as two, not folded into one.
	const char* m_szMapped;
} kMapCases[] = {
    {"res\\splashscreen.png", "res/splashscreen.png"},
    {"/home/ann/Documents/My Games\\Tavrok\\Saves\\1\\opts.wrd", "/home/ann/Documents/My Games/Tavrok/Saves/1/opts.wrd"},
    {"/tmp/x\\y/My Games\\Tavrok\\", "/tmp/x\\y/My Games/Tavrok/"},
    {"/tmp/x\\y/Documents/My Games\\Tavrok\\logs\\\\log.txt", "/tmp/x\\y/Documents/My Games/Tavrok/logs//log.txt"},
    {"/opt/game\\1/\\Beside_log.txt", "/opt/game\\1//Beside_log.txt"},
    {"/plain/system/path", "/plain/system/path"},
    {"", ""},
};

// Walks the table and compares each mapped path with its expected form, byte for byte.
TEST(MapPath, MapsOnlyTheGamesOwnParts)
{
	for (const auto& test : kMapCases)
	{
		EXPECT_EQ(MapPath(test.m_szPath), test.m_szMapped) << test.m_szPath;
		// Mapping must settle after one pass. "/tmp/x\y/My Games\Tavrok\" becomes "/tmp/x\y/My
		// Games/Tavrok/"; its last '/' is now the final byte, so the second pass finds no
		// backslash after it and leaves "x\y" alone.
		EXPECT_EQ(MapPath(MapPath(test.m_szPath)), test.m_szMapped) << "mapping twice changes " << test.m_szPath;
	}
}

// Adds nothing to its base; it only gives these cases a suite name of their own.
class FileSystemTest : public ScratchFolderTest
{
};
}

// Compares endings with files that match, that were cut one byte early, or that are shorter than
// the ending itself.
TEST_F(FileSystemTest, FileEndsWithLooksAtTheLastBytesOfARegularFile)
{
	Write(Sub("whole"), "-6\r\n1|1|1\r\nTER");
	Write(Sub("cut"), "-6\r\n1|1|1\r\nTE");
	// Two bytes against an ending of four: the helper must not look before the start of the file.
	Write(Sub("short"), "ER");
	fs::create_directory(Sub("folder"));
	EXPECT_TRUE(FileEndsWith(Sub("whole"), "\nTER"));
	EXPECT_FALSE(FileEndsWith(Sub("cut"), "\nTER"));
	EXPECT_FALSE(FileEndsWith(Sub("short"), "\nTER"));
	// An empty ending would fit any file that can be read, so false here can only come from the
	// folder not being a regular file, and below from the name being absent.
	EXPECT_FALSE(FileEndsWith(Sub("folder"), ""));
	EXPECT_FALSE(FileEndsWith(Sub("missing"), ""));
}

// A saved file's ending is looked at in a slot's folder, which may be a link
// to a folder of the player's.
TEST_F(FileSystemTest, FileEndsWithNeverWaitsOnAPipeOrADevice)
{
	// Nobody writes to this pipe, so a plain blocking open for reading would hang the test instead
	// of failing it.
	ASSERT_EQ(::mkfifo(Sub("pipe").c_str(), 0644), 0);
	fs::create_symlink("/dev/zero", Sub("zeros"));
	EXPECT_FALSE(FileEndsWith(Sub("pipe"), ""));
	// The device yields zero bytes without end, so four of them would match if it were read at
	// all; the refusal has to come from what kind of thing it is.
	EXPECT_FALSE(FileEndsWith(Sub("zeros"), std::string(4, '\0')));
}

// Sets the same name aside three times, so the suffix has to go from none to ".2" and then to
// ".3".
TEST_F(FileSystemTest, SettingAsideNeverReplacesWhatWasSetAsideBefore)
{
	for (const char* szText : {"first", "second", "third"})
	{
		Write(Sub("stats.dat"), szText);
		// The path is given with a backslash, as the game writes its paths; the returned one is
		// therefore mapped before it is read back.
		const std::string aside = SetPathAside(m_strFolder + "\\stats.dat", ".damaged");
		EXPECT_FALSE(aside.empty()) << szText;
		EXPECT_EQ(Read(MapPath(aside)), szText);
	}
	EXPECT_EQ(Read(Sub("stats.dat.damaged")), "first");
	EXPECT_EQ(Read(Sub("stats.dat.damaged.2")), "second");
	EXPECT_EQ(Read(Sub("stats.dat.damaged.3")), "third");
	EXPECT_FALSE(fs::exists(Sub("stats.dat")));
	// With nothing to set aside the result is the empty string, which is also how a caller
	// recognises failure.
	EXPECT_EQ(SetPathAside(Sub("missing"), ".damaged"), "");
}

// Moves a folder with contents, a file whose name is taken at the target, a name holding a
// backslash and one the filter holds back, all in a single call.
TEST_F(FileSystemTest, MovingEntriesKeepsTheirNamesAndNeverReplacesOne)
{
	fs::create_directories(Sub("from/folder"));
	Write(Sub("from/folder/inside"), "inside");
	Write(Sub("from/notes"), "new notes");
	// A backslash is an ordinary character in a file name here. If the entry's path were mapped on
	// the way, this file would be looked for as "b" in a folder "a".
	Write(Sub("from/a\\b"), "backslash");
	Write(Sub("from/stay"), "stays");
	fs::create_directories(Sub("to"));
	Write(Sub("to/notes"), "old notes");

	// The filter gets the bare entry name and returns true for what shall move. An entry held back
	// by it does not turn the result into a failure.
	EXPECT_TRUE(MoveFolderEntries(Sub("from"), Sub("to"), [](const std::string& name) { return name != "stay"; }));
	EXPECT_EQ(Read(Sub("to/folder/inside")), "inside");
	EXPECT_EQ(Read(Sub("to/a\\b")), "backslash");
	EXPECT_EQ(Read(Sub("to/notes")), "old notes");
	// The newcomer gives way: it takes the numbered name while the file already there keeps its
	// own.
	EXPECT_EQ(Read(Sub("to/notes.2")), "new notes");
	EXPECT_EQ(Read(Sub("from/stay")), "stays");
	std::vector<std::string> left;
	for (const fs::directory_entry& entry : fs::directory_iterator(Sub("from")))
		left.push_back(entry.path().filename().string());
	EXPECT_EQ(left, std::vector<std::string>{"stay"});
	EXPECT_FALSE(MoveFolderEntries(Sub("missing"), Sub("to"), [](const std::string&) { return true; }));
}

namespace
{
// Contents of the file that planted links point to. Finding this text unchanged afterwards shows
// that no write went through a link.
const std::string kOutside = "a file outside the game's folders\n";
}

// A link planted at the temporary's old fixed name, or at the final name,
// never carries the write to the file it points to.
TEST_F(FileSystemTest, AnAtomicWriteNeverWritesThroughALinkAtItsNames)
{
	fs::create_directories(Sub("game"));
	Write(Sub("outside"), kOutside);
	fs::create_symlink(Sub("outside"), Sub("game/Tavrok.reg.tmp"));
	ASSERT_TRUE(WriteFileAtomically(Sub("game/Tavrok.reg"), "Launches=1\n"));
	EXPECT_EQ(Read(Sub("outside")), kOutside);
	EXPECT_EQ(Read(Sub("game/Tavrok.reg")), "Launches=1\n");
	EXPECT_FALSE(fs::is_symlink(Sub("game/Tavrok.reg")));
	// The planted link is still listed, since its name has no process id and number and so does
	// not count as a temporary of this write. Any third name would be a leftover.
	EXPECT_EQ(EntryNames(Sub("game")), (std::vector<std::string> {"Tavrok.reg", "Tavrok.reg.tmp"}))
	    << "a temporary was left behind";

	// A link at the final name is replaced itself.
	fs::create_symlink(Sub("outside"), Sub("game/fendrik.ini"));
	ASSERT_TRUE(WriteFileAtomically(Sub("game/fendrik.ini"), "WebServer=http://127.0.0.1:9\n"));
	EXPECT_EQ(Read(Sub("outside")), kOutside);
	// Reading the new text back would also succeed through a link, so the entry itself is checked
	// to be a plain file now.
	EXPECT_FALSE(fs::is_symlink(Sub("game/fendrik.ini")));
	EXPECT_EQ(Read(Sub("game/fendrik.ini")), "WebServer=http://127.0.0.1:9\n");
}

namespace
{
bool NoProcessHas(long processId)
{
	// Signal 0 delivers nothing and only asks whether the process could be signalled. ESRCH alone
	// means there is none; EPERM would mean that it exists but belongs to someone else.
	return ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

// What a name beside the file holds before the write.
enum EBesideFile
{
	eBesidePlainFile,
	// Bears a stale temporary's name but is a link, so it has to stay, as does the file it points
	// to.
	eBesideLinkToPlayersFile,
	// Also bears a stale name, and holds a file so that a removal of its contents would show.
	eBesideFolder,
};
}

// A write killed before its rename left its temporary; the next write of
// that file removes it, and nothing else that merely looks like one.
TEST_F(FileSystemTest, AnAtomicWriteRemovesOnlyTheStaleTemporariesOfItsOwnFile)
{
	const long ended = EndedProcessId();
	ASSERT_GT(ended, 0);
	// The system may hand an ended process's id to a new one. The temporaries would then count as
	// in use, so the case stops here rather than fail misleadingly below.
	ASSERT_TRUE(NoProcessHas(ended));
	const std::string stale = std::to_string(ended);
	// A removable name is the file's own name, a dot, the id of an ended process, '-', digits and
	// ".tmp", with nothing before or after. The 21-digit number is too large for 64 bits and still
	// counts, while the id 99999999999, too large for a 32-bit process id, does not. The ids of
	// this process and its parent belong to running processes, so those files stay.
	const struct
	{
		std::string m_strName;
		EBesideFile m_eBeside;
		bool m_bRemoved;
	} cases[] = {
	    {"fendrik.ini." + stale + "-1.tmp", eBesidePlainFile, true},
	    {"fendrik.ini." + stale + "-123456789012345678901.tmp", eBesidePlainFile, true},
	    {"fendrik.ini." + std::to_string(::getpid()) + "-999999.tmp", eBesidePlainFile, false},
	    {"fendrik.ini." + std::to_string(::getppid()) + "-1.tmp", eBesidePlainFile, false},
	    {"fendrik.ini." + stale + "-2.tmp", eBesideLinkToPlayersFile, false},
	    {"fendrik.ini." + stale + "-3.tmp", eBesideFolder, false},
	    {"fendrik.ini.bak", eBesidePlainFile, false},
	    {"fendrik.ini.12-x.tmp", eBesidePlainFile, false},
	    {"fendrik.ini." + stale + "-.tmp", eBesidePlainFile, false},
	    {"fendrik.ini." + stale + ".tmp", eBesidePlainFile, false},
	    {"fendrik.ini.-1.tmp", eBesidePlainFile, false},
	    {"fendrik.ini.+" + stale + "-1.tmp", eBesidePlainFile, false},
	    {"fendrik.ini." + stale + "-1.tmp.old", eBesidePlainFile, false},
	    {"fendrik.ini.99999999999-1.tmp", eBesidePlainFile, false},
	    {"other.ini." + stale + "-1.tmp", eBesidePlainFile, false},
	    {"my.fendrik.ini." + stale + "-1.tmp", eBesidePlainFile, false},
	};
	fs::create_directories(Sub("config"));
	Write(Sub("outside"), kOutside);
	Write(Sub("config/fendrik.ini"), "WebServer=http://old\n");
	// The written file itself is expected in the folder too, so the list starts with it.
	std::vector<std::string> kept {"fendrik.ini"};
	for (const auto& test : cases)
	{
		const std::string path = Sub("config/" + test.m_strName);
		switch (test.m_eBeside)
		{
		case eBesidePlainFile: Write(path, "an earlier write's part\n"); break;
		case eBesideLinkToPlayersFile: fs::create_symlink(Sub("outside"), path); break;
		case eBesideFolder:
			fs::create_directory(path);
			Write(path + "/inside", "inside");
			break;
		}
		if (!test.m_bRemoved)
			kept.push_back(test.m_strName);
	}
	// EntryNames returns its names sorted, so the expected list must be in the same order.
	std::sort(kept.begin(), kept.end());

	// A single write to fendrik.ini does both jobs, replacing the file and clearing its stale
	// temporaries.
	ASSERT_TRUE(WriteFileAtomically(Sub("config/fendrik.ini"), "WebServer=http://new\n"));
	EXPECT_EQ(EntryNames(Sub("config")), kept);
	EXPECT_EQ(Read(Sub("config/fendrik.ini")), "WebServer=http://new\n");
	EXPECT_EQ(Read(Sub("outside")), kOutside);
	// The list of names cannot tell a link from a file put in its place, so the kind of entry is
	// checked separately.
	EXPECT_TRUE(fs::is_symlink(Sub("config/fendrik.ini." + stale + "-2.tmp")));
	EXPECT_EQ(Read(Sub("config/fendrik.ini." + stale + "-3.tmp/inside")), "inside");
}

// A folder of a great many entries never makes one write look at them all:
// its stale temporaries go over more than one write.
TEST_F(FileSystemTest, AFolderOfManyStaleTemporariesIsClearedAPartAtEachWrite)
{
	const long ended = EndedProcessId();
	ASSERT_GT(ended, 0);
	ASSERT_TRUE(NoProcessHas(ended));
	fs::create_directories(Sub("home"));
	// One hundred more than a single write may look at, so the first write cannot clear them all.
	const unsigned planted = kMaxEntriesLookedAtPerWrite + 100;
	for (unsigned number = 0; number < planted; ++number)
		Write(Sub("home/stats.dat." + std::to_string(ended) + "-" + std::to_string(number) + ".tmp"), "");

	ASSERT_TRUE(WriteFileAtomically(Sub("home/stats.dat"), "first"));
	// The written stats.dat is taken off the count, leaving only temporaries.
	const size_t left = EntryNames(Sub("home")).size() - 1;
	// Removing at most kMaxEntriesLookedAtPerWrite files leaves at least 100. The next check asks
	// for some progress, at least one file gone.
	EXPECT_GE(left, planted - kMaxEntriesLookedAtPerWrite);
	EXPECT_LT(left, planted);

	// What the first write left has to fit within the second one's allowance, so that only the
	// written file remains.
	ASSERT_TRUE(WriteFileAtomically(Sub("home/stats.dat"), "second"));
	EXPECT_EQ(EntryNames(Sub("home")), std::vector<std::string> {"stats.dat"});
	EXPECT_EQ(Read(Sub("home/stats.dat")), "second");
}

namespace
{
// A file-size limit far below what the write needs.
constexpr rlim_t kFileSizeLimit = 4096;

// The child's exit codes.
constexpr int kFailedWithEFBIG = 0;
// Each outcome has its own code, so that a limit that could not be set is not mistaken for a
// result of the write.
constexpr int kLimitNotSet = 10;
constexpr int kWritten = 11;
constexpr int kFailedOtherwise = 12;
}

// A write past the file-size limit ends a process with SIGXFSZ unless it
// ignores the signal; then the write fails with EFBIG, leaves no temporary
// and the old file stays.
TEST_F(FileSystemTest, AnAtomicWritePastTheFileSizeLimitFailsWithEFBIGOnceTheSignalIsIgnored)
{
	for (const bool bIgnored : {true, false})
	{
		SCOPED_TRACE(bIgnored ? "ignored" : "not ignored");
		fs::create_directories(Sub("home"));
		Write(Sub("home/stats.dat"), "old");
		// The limit and the ignored signal apply to a whole process, so they are set in a child
		// and leave the test runner untouched. The value the lambda returns comes back as the
		// child's exit code.
		const int status = WaitStatusOfChild([&] {
			if (!LimitFileSizeOfThisProcess(kFileSizeLimit))
				return kLimitNotSet;
			if (bIgnored)
				IgnoreFileSizeLimitSignal();
			// Eight times the limit, 32768 bytes against 4096, so the write is sure to run into
			// it.
			if (WriteFileAtomically(Sub("home/stats.dat"), std::string(8 * kFileSizeLimit, 'x')))
				return kWritten;
			return errno == EFBIG ? kFailedWithEFBIG : kFailedOtherwise;
		});
		if (bIgnored)
		{
			// The exit code means something only if the child exited by itself, hence the check of
			// that first.
			ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
			EXPECT_EQ(WEXITSTATUS(status), kFailedWithEFBIG);
			EXPECT_EQ(EntryNames(Sub("home")), std::vector<std::string> {"stats.dat"}) << "a temporary was left";
		}
		else
		{
			// The folder's entries are not compared in this round: a process ended by the signal
			// gets no chance to remove its temporary.
			ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
			EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
		}
		// Holds in both rounds, because the limit strikes while the temporary is being written,
		// before it could replace the old file.
		EXPECT_EQ(Read(Sub("home/stats.dat")), "old");
		// Clears whatever the killed child left, so that no round starts with another's files.
		fs::remove_all(Sub("home"));
	}
}

TEST_F(FileSystemTest, AnAtomicWriteIntoAMissingFolderFailsWithTheCause)
{
	// Reset first, so that an ENOENT left by an earlier call cannot pass for this one's.
	errno = 0;
	EXPECT_FALSE(WriteFileAtomically(Sub("missing/stats.dat"), "x"));
	EXPECT_EQ(errno, ENOENT);
	Write(Sub("file"), "a file");
	// Here the parent exists but is a plain file, which the system reports as ENOTDIR and not as a
	// missing entry.
	EXPECT_FALSE(WriteFileAtomically(Sub("file/stats.dat"), "x"));
	EXPECT_EQ(errno, ENOTDIR);
}

// A durable write never goes through a link at its name, nor into a file
// with another link to it, a pipe or anything else that is not a plain file.
TEST_F(FileSystemTest, ADurableWriteOnlyGoesIntoAPlainFile)
{
	Write(Sub("outside"), kOutside);
	fs::create_symlink(Sub("outside"), Sub("link"));
	fs::create_symlink(Sub("nowhere"), Sub("broken"));
	// Gives the file "outside" a second name. It is a plain file under either, so only its link
	// count can give it away.
	fs::create_hard_link(Sub("outside"), Sub("hard-link"));
	ASSERT_EQ(::mkfifo(Sub("pipe").c_str(), 0644), 0);
	// The errors tell the refusals apart. ELOOP is what open reports for a link it was told not to
	// follow, ENXIO what a non-blocking open for writing reports for a pipe that nobody reads, and
	// EMLINK marks the file with two names.
	const struct
	{
		const char* m_szName;
		int m_iError;
	} refused[] = {{"link", ELOOP}, {"broken", ELOOP}, {"hard-link", EMLINK}, {"pipe", ENXIO}};
	for (const auto& test : refused)
	{
		errno = 0;
		EXPECT_FALSE(WriteFileDurably(Sub(test.m_szName), "new")) << test.m_szName;
		EXPECT_EQ(errno, test.m_iError) << test.m_szName;
	}
	EXPECT_EQ(Read(Sub("outside")), kOutside);
	EXPECT_EQ(Read(Sub("hard-link")), kOutside);
	// Following the broken link would have created the file it names.
	EXPECT_FALSE(fs::exists(Sub("nowhere")));
	EXPECT_TRUE(fs::is_symlink(Sub("link")));
	EXPECT_TRUE(fs::is_symlink(Sub("broken")));

	// The old text has 17 bytes and the new one 3, so leftovers would show if the file were not
	// cut to its new length.
	Write(Sub("taken"), "a longer old text");
	ASSERT_TRUE(WriteFileDurably(Sub("taken"), "new"));
	EXPECT_EQ(Read(Sub("taken")), "new");
	ASSERT_TRUE(WriteFileDurably(Sub("fresh"), "new"));
	EXPECT_EQ(Read(Sub("fresh")), "new");
}

// Asks about a link to a folder, a link to nothing, a real folder and a missing name.
TEST_F(FileSystemTest, LinksAreToldApartFromWhatTheyPointTo)
{
	fs::create_directories(Sub("folder"));
	fs::create_directory_symlink(Sub("folder"), Sub("linked"));
	fs::create_symlink(Sub("nowhere"), Sub("broken"));
	EXPECT_TRUE(IsSymbolicLink(Sub("linked")));
	EXPECT_TRUE(IsSymbolicLink(Sub("broken")));
	EXPECT_FALSE(IsSymbolicLink(Sub("folder")));
	EXPECT_FALSE(IsSymbolicLink(Sub("missing")));
	// fs::exists follows links and would call this one absent; PathEntryExists answers for the
	// entry itself.
	EXPECT_TRUE(PathEntryExists(Sub("broken")));
	EXPECT_TRUE(PathEntryExists(Sub("folder")));
	EXPECT_FALSE(PathEntryExists(Sub("missing")));
}

// Moving entries out of (or into) a link at the folder's name would move the
// files of a folder the link points to.
TEST_F(FileSystemTest, MovingEntriesRefusesAFolderThatIsALink)
{
	fs::create_directories(Sub("home/projects"));
	Write(Sub("home/notes"), kOutside);
	fs::create_directories(Sub("slot"));
	Write(Sub("slot/mine"), "mine");
	fs::create_directory_symlink(Sub("home"), Sub("slot.old"));
	fs::create_directory_symlink(Sub("home"), Sub("into"));
	// Lets every name through, so a refusal can only come from the link and not from the filter.
	const auto all = [](const std::string&) { return true; };

	EXPECT_FALSE(MoveFolderEntries(Sub("slot.old"), Sub("slot"), all));
	EXPECT_FALSE(MoveFolderEntries(Sub("slot"), Sub("into"), all));
	EXPECT_EQ(EntryNames(Sub("home")), (std::vector<std::string> {"notes", "projects"}));
	EXPECT_EQ(Read(Sub("home/notes")), kOutside);
	// The refused move into the link must not have taken anything out of the source either.
	EXPECT_EQ(EntryNames(Sub("slot")), std::vector<std::string> {"mine"});
}

TEST_F(FileSystemTest, DeletingALinkLeavesWhatItPointsTo)
{
	fs::create_directories(Sub("home/projects"));
	Write(Sub("home/notes"), kOutside);
	fs::create_directories(Sub("work"));
	// One link lies inside a folder to be deleted, the other is itself the path given for
	// deletion; neither may lead the deletion into "home".
	fs::create_directory_symlink(Sub("home"), Sub("work/inside"));
	fs::create_directory_symlink(Sub("home"), Sub("top"));

	EXPECT_TRUE(DeletePathRecursively(Sub("top")));
	EXPECT_TRUE(DeletePathRecursively(Sub("work")));
	EXPECT_FALSE(fs::exists(Sub("work")));
	// fs::exists would follow a link left here and find "home", so the link itself is asked about.
	EXPECT_FALSE(fs::is_symlink(Sub("top")));
	EXPECT_EQ(EntryNames(Sub("home")), (std::vector<std::string> {"notes", "projects"}));
	EXPECT_EQ(Read(Sub("home/notes")), kOutside);
}

TEST_F(FileSystemTest, CreatingAFolderWhereAFileIsFailsWithTheCause)
{
	Write(Sub("file"), "a file");
	errno = 0;
	EXPECT_FALSE(CreateFolderPath(Sub("file")));
	EXPECT_EQ(errno, ENOTDIR);
	EXPECT_FALSE(CreateFolderPath(Sub("file/below")));
	EXPECT_EQ(errno, ENOTDIR);
	EXPECT_TRUE(CreateFolderPath(Sub("a/b/c")));
	// A folder that is already there counts as success, so callers can ask for it again.
	EXPECT_TRUE(CreateFolderPath(Sub("a/b/c")));
}

namespace
{
// What a bounded read of 8 bytes makes of each thing that can be at a name.
// None of them may wait: a pipe without a writer, a device without an end.
const struct
{
	const char* m_szName;
	ESmallFileRead m_eResult;
	// Compared only when the result is eSmallFileFailed; the 0 in the other rows is not checked.
	int m_iError;
} kSmallReadCases[] = {
    {"pipe", eSmallFileNotAFile, 0},
    {"zeros", eSmallFileNotAFile, 0},
    {"folder", eSmallFileNotAFile, 0},
    {"missing", eSmallFileFailed, ENOENT},
    {"at-bound", eSmallFileRead, 0},
    {"over-bound", eSmallFileTooLarge, 0},
};
// The bound itself is still allowed: a file of 8 bytes is read, one of 9 is too large.
constexpr size_t kSmallReadBound = 8;
}

TEST_F(FileSystemTest, ABoundedReadTakesOnlyARegularFileWithinTheBound)
{
	ASSERT_EQ(::mkfifo(Sub("pipe").c_str(), 0644), 0);
	fs::create_symlink("/dev/zero", Sub("zeros"));
	fs::create_directory(Sub("folder"));
	Write(Sub("at-bound"), std::string(kSmallReadBound, 'a'));
	Write(Sub("over-bound"), std::string(kSmallReadBound + 1, 'o'));
	for (const auto& test : kSmallReadCases)
	{
		SCOPED_TRACE(test.m_szName);
		// A marker that must survive every result but a successful read, so a caller's string is
		// never left half filled.
		std::string contents = "untouched";
		int error = -1;
		EXPECT_EQ(ReadWholeFileUpTo(Sub(test.m_szName), kSmallReadBound, contents, error), test.m_eResult);
		if (test.m_eResult == eSmallFileFailed)
		{
			EXPECT_EQ(error, test.m_iError);
		}
		const bool bRead = test.m_eResult == eSmallFileRead;
		EXPECT_EQ(contents, bRead ? std::string(kSmallReadBound, 'a') : "untouched");
		std::string again = "untouched";
		// The shorter form folds all refusals into false and must keep the same promise about the
		// string.
		EXPECT_EQ(ReadWholeFileUpTo(Sub(test.m_szName), kSmallReadBound, again), bRead);
	}
}

// A file that grows while it is read, or whose size the system does not tell
// (as the system's own status files), is held to the bound by what is read,
// not by the size it was seen to have.
TEST_F(FileSystemTest, ABoundedReadStopsAtTheBoundWhateverSizeTheFileReports)
{
	struct stat st {};
	ASSERT_EQ(::stat("/proc/self/status", &st), 0);
	ASSERT_TRUE(S_ISREG(st.st_mode));
	// Confirms what the case rests on: a regular file that reports no bytes at all. Trusting that
	// size would let it pass the bound of 8.
	ASSERT_EQ(st.st_size, 0);
	std::string contents = "untouched";
	int error = -1;
	EXPECT_EQ(ReadWholeFileUpTo("/proc/self/status", kSmallReadBound, contents, error), eSmallFileTooLarge);
	EXPECT_EQ(contents, "untouched");
	// With room for 1048576 bytes the same file is read whole, although its reported size is still
	// 0.
	EXPECT_EQ(ReadWholeFileUpTo("/proc/self/status", 1 << 20, contents, error), eSmallFileRead);
	EXPECT_NE(contents.find("Name:"), std::string::npos);
}

TEST_F(FileSystemTest, AFileOpenedForReadingIsARegularFileAndNeverAPipe)
{
	ASSERT_EQ(::mkfifo(Sub("pipe").c_str(), 0644), 0);
	Write(Sub("file"), "text");
	// Starts on a value that neither call is expected to give, so the checks see what was really
	// set.
	EReadOpen result = eReadFailed;
	int error = -1;
	EXPECT_EQ(OpenRegularFileForReading(Sub("pipe"), result, error), -1);
	EXPECT_EQ(result, eReadNotAFile);
	const int fd = OpenRegularFileForReading(Sub("file"), result, error);
	ASSERT_GE(fd, 0);
	EXPECT_EQ(result, eReadOpened);
	// A flag that keeps the open from waiting on a pipe must not stay on the handle that is
	// returned.
	EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "the handle reads as a plainly opened one";
	// Keeps the handle from being inherited by a program this process starts through exec.
	EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
	char text[8] = {};
	EXPECT_EQ(::read(fd, text, sizeof(text)), 4);
	::close(fd);
}
