#include "world/TextSink.h"

#include <charconv>

CTextSink::CTextSink(TextChunkWriter writer) : m_fnWriter(std::move(writer))
{
	// Lines are far shorter than the slack, so the buffer keeps its first
	// allocation however large the file.
	m_strBuffer.reserve(kChunk + 256);
}

void CTextSink::AppendNumber(int64_t value)
{
	char digits[24];
	const auto result = std::to_chars(digits, digits + sizeof(digits), value);
	Buffer().append(digits, result.ptr);
}

void CTextSink::Flush()
{
	if (m_pTarget != nullptr || m_strBuffer.empty())
		return;
	if (m_bOk && !m_fnWriter(m_strBuffer))
		m_bOk = false;
	m_strBuffer.clear();
}

bool CTextSink::Finish()
{
	Flush();
	return m_bOk;
}
