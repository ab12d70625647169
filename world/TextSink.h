#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Takes one piece of a file's text; false when it could not be written.
using TextChunkWriter = std::function<bool(std::string_view chunk)>;

// Collects the text of a saved file and hands it to a writer in pieces of
// about a megabyte, so that a file of any size is written through a buffer of
// bounded size; or keeps all of it in a string. Once the writer has refused a
// piece nothing more is handed on and the sink reports the failure, so a
// writer of a large file can stop early.
class CTextSink
{
public:
	explicit CTextSink(TextChunkWriter writer);
	explicit CTextSink(std::string& target) : m_pTarget(&target) {}

	void Append(std::string_view text)
	{
		Buffer().append(text);
		FlushIfFull();
	}
	void AppendNumber(int64_t value);
	void AppendChar(char c) { Buffer().push_back(c); }
	void EndLine()
	{
		Buffer().append("\r\n", 2);
		FlushIfFull();
	}
	// False once the writer has refused a piece.
	bool IsOk() const { return m_bOk; }
	// Hands on what is left; false when any piece was refused.
	bool Finish();

private:
	static constexpr size_t kChunk = 1 << 20;
	std::string& Buffer() { return m_pTarget != nullptr ? *m_pTarget : m_strBuffer; }
	void FlushIfFull()
	{
		if (m_pTarget == nullptr && m_strBuffer.size() >= kChunk)
			Flush();
	}
	void Flush();

	TextChunkWriter m_fnWriter;
	std::string* m_pTarget = nullptr;
	std::string m_strBuffer;
	bool m_bOk = true;
};
