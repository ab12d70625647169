#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The lines of a saved text file (map, options, entities, prefabs), each
// without its line feed and the carriage return before it. The files come
// from outside: a reader never holds more of one than a line it would accept,
// so a damaged file of one endless line costs no more memory than a good one.
class CTextLineSource
{
public:
	virtual ~CTextLineSource() = default;
	// False at the end. A line longer than the source's limit sets bTooLong
	// and comes back empty (its text is skipped, not held).
	virtual bool NextLine(std::string_view& line, bool& bTooLong) = 0;
	// Bytes consumed so far, and the whole length (0 when unknown).
	virtual uint64_t GetPosition() const = 0;
	virtual uint64_t GetLength() const = 0;
	// 1 for the first line once it has been read; 0 before.
	uint64_t GetLineNumber() const { return m_uLineNumber; }

protected:
	uint64_t m_uLineNumber = 0;
};

class CMemoryLineSource final : public CTextLineSource
{
public:
	CMemoryLineSource(std::string_view text, size_t maxLineLength);
	bool NextLine(std::string_view& line, bool& bTooLong) override;
	uint64_t GetPosition() const override { return m_uPos; }
	uint64_t GetLength() const override { return m_Text.size(); }

private:
	std::string_view m_Text;
	size_t m_uMaxLineLength;
	size_t m_uPos = 0;
};

struct FileCloser
{
	void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// Reads an open file in large pieces, keeping at most one piece and one
// acceptable line in memory.
class CFileLineSource final : public CTextLineSource
{
public:
	CFileLineSource(FilePointer file, size_t maxLineLength);
	bool NextLine(std::string_view& line, bool& bTooLong) override;
	uint64_t GetPosition() const override { return m_uConsumed; }
	uint64_t GetLength() const override { return m_uLength; }

private:
	static constexpr size_t kChunk = 1 << 20;
	FilePointer m_File;
	size_t m_uMaxLineLength;
	std::vector<char> m_vecBuffer;
	size_t m_uStart = 0;
	size_t m_uEnd = 0;
	uint64_t m_uConsumed = 0;
	uint64_t m_uLength = 0;
	bool m_bEof = false;
	bool m_bSkipping = false; // inside an overlong line, up to its line feed
};

enum class ESavedFileOpen
{
	eOpened,
	eMissing,
	eNotPermitted, // it exists, but this user may not read it
	eUnreadable,   // a folder, a pipe, a device, or any other reason it cannot be opened
	eTooLarge,     // larger than the largest file the game writes of its kind
};

// Opens a saved file for reading and refuses it, before a byte is read, when
// it is larger than maxBytes. Only a regular file is opened, and without
// waiting on what is at the name: a pipe or a device there is eUnreadable.
ESavedFileOpen OpenSavedFile(const std::string& path, uint64_t maxBytes, FilePointer& file);

// An Error entry's text that names the file and the line first:
// "ent.wrd line 12: " and the message.
std::string DescribeAtLine(std::string_view fileName, uint64_t line, std::string_view message);

// The Error entry for a file that did not open: which file, its path and
// what went wrong, e.g. "Unable to open the saved entities file ...:
// permission denied" for what = "saved entities file".
std::string DescribeSavedFileOpenFailure(ESavedFileOpen result, std::string_view what, const std::string& path,
                                         uint64_t maxBytes);
