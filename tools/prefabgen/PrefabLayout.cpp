#include "tools/prefabgen/PrefabLayout.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <tuple>

namespace
{

std::string FolderOf(const std::string& strPath)
{
	const size_t uiSlash = strPath.find_last_of('/');
	return uiSlash == std::string::npos ? std::string() : strPath.substr(0, uiSlash + 1);
}

bool ParseNumber(const std::string& strText, uint32_t& uiValue)
{
	if (strText.empty() || strText.size() > 9)
		return false;
	uint32_t uiResult = 0;
	for (char c : strText)
	{
		if (c < '0' || c > '9')
			return false;
		uiResult = uiResult * 10 + static_cast<uint32_t>(c - '0');
	}
	uiValue = uiResult;
	return true;
}

std::vector<std::string> Words(const std::string& strLine)
{
	std::istringstream stream(strLine);
	std::vector<std::string> vecWords;
	std::string strWord;
	while (stream >> strWord)
		vecWords.push_back(strWord);
	return vecWords;
}

} // namespace

bool CPrefabLayout::Load(const std::string& strPath, std::string& strError)
{
	std::string strText;
	if (!ReadTextFile(strPath, strText))
	{
		strError = strPath + ": cannot be read";
		return false;
	}
	return ParseText(strText, FolderOf(strPath), strPath, strError);
}

// Lines: "; comment", "layout plan|grid", "levels N", "legend FILE",
// "key C TYPE SPRITE", "level N" followed by the picture lines of that level
// up to the next directive; "copy N" inside a level repeats level N's lines.
// Picture lines are taken as they stand, so they may begin with any
// character but ';' as long as they are not a directive.
bool CPrefabLayout::ParseText(const std::string& strText, const std::string& strFolder,
                              const std::string& strName, std::string& strError)
{
	std::istringstream stream(strText);
	std::string strLine;
	int iLineNumber = 0;
	int iLevel = -1;
	while (std::getline(stream, strLine))
	{
		++iLineNumber;
		if (!strLine.empty() && strLine.back() == '\r')
			strLine.pop_back();
		const std::string strWhere = strName + ":" + std::to_string(iLineNumber) + ": ";
		if (!strLine.empty() && strLine[0] == ';')
			continue;
		const std::vector<std::string> vecWords = Words(strLine);
		const std::string strFirst = vecWords.empty() ? std::string() : vecWords[0];
		if (strFirst == "layout" && vecWords.size() == 2)
		{
			if (vecWords[1] != "plan" && vecWords[1] != "grid")
			{
				strError = strWhere + "layout is plan or grid";
				return false;
			}
			m_bPlan = vecWords[1] == "plan";
		}
		else if (strFirst == "levels" && vecWords.size() == 2)
		{
			if (!ParseNumber(vecWords[1], m_uiLevels) || m_uiLevels == 0 || m_uiLevels > 64)
			{
				strError = strWhere + "levels must be 1..64";
				return false;
			}
			m_vecLevels.assign(m_uiLevels, {});
		}
		else if (strFirst == "legend" && vecWords.size() == 2)
		{
			std::string strLegend;
			if (!ReadTextFile(strFolder + vecWords[1], strLegend))
			{
				strError = strWhere + "legend " + vecWords[1] + " cannot be read";
				return false;
			}
			const bool bPlan = m_bPlan;
			if (!ParseText(strLegend, strFolder, strFolder + vecWords[1], strError))
				return false;
			m_bPlan = bPlan;
		}
		else if (strFirst == "key" && vecWords.size() == 4 && vecWords[1].size() == 1)
		{
			PrefabKey key;
			if (!ParseNumber(vecWords[2], key.uiType) || !ParseNumber(vecWords[3], key.uiSprite) ||
			    key.uiType > 26 || key.uiSprite > 236)
			{
				strError = strWhere + "key needs a type 0..26 and a sprite 0..236";
				return false;
			}
			m_mapKeys[vecWords[1][0]] = key;
		}
		else if (strFirst == "level" && vecWords.size() == 2)
		{
			uint32_t uiLevel = 0;
			if (!ParseNumber(vecWords[1], uiLevel) || uiLevel >= m_uiLevels)
			{
				strError = strWhere + "level outside the levels line";
				return false;
			}
			iLevel = static_cast<int>(uiLevel);
		}
		else if (strFirst == "copy" && vecWords.size() == 2 && iLevel >= 0)
		{
			uint32_t uiFrom = 0;
			if (!ParseNumber(vecWords[1], uiFrom) || static_cast<int>(uiFrom) >= iLevel)
			{
				strError = strWhere + "copy names an earlier level";
				return false;
			}
			const std::vector<std::string> vecFrom = m_vecLevels[uiFrom];
			m_vecLevels[iLevel].insert(m_vecLevels[iLevel].end(), vecFrom.begin(), vecFrom.end());
		}
		else if (iLevel >= 0)
		{
			m_vecLevels[iLevel].push_back(strLine);
		}
		else if (!vecWords.empty())
		{
			strError = strWhere + "unknown line";
			return false;
		}
	}
	return true;
}

bool CPrefabLayout::Build(PrefabGrid& grid, std::string& strError) const
{
	if (m_uiLevels == 0)
	{
		strError = "no levels line";
		return false;
	}
	// Picture extent: text lines and the longest line over all levels.
	int iLines = 0;
	int iWidth = 0;
	for (const std::vector<std::string>& vecLines : m_vecLevels)
	{
		iLines = std::max(iLines, static_cast<int>(vecLines.size()));
		for (const std::string& str : vecLines)
			iWidth = std::max(iWidth, static_cast<int>(str.size()));
	}
	if (iLines == 0 || iWidth == 0)
	{
		strError = "every level is empty";
		return false;
	}

	// Plan: text column c runs down-right on screen, text line r down-left.
	// Row = c + r; the screen's horizontal offset is proportional to c - r.
	// A prefab's row 0 always lands on an odd world row, whose cells sit half
	// a tile to the right, so even prefab rows are the shifted ones.
	const int kBias = 2 * (iLines + iWidth) + 1; // odd, keeps the sum positive
	auto planColumn = [&](int c, int r) {
		const int iRow = c + r;
		return (c - r + kBias - ((iRow + 1) & 1)) / 2;
	};
	int iMinColumn = INT_MAX;
	int iMaxColumn = INT_MIN;
	if (m_bPlan)
	{
		for (int r = 0; r < iLines; ++r)
			for (int c = 0; c < iWidth; ++c)
			{
				iMinColumn = std::min(iMinColumn, planColumn(c, r));
				iMaxColumn = std::max(iMaxColumn, planColumn(c, r));
			}
		grid.uiColumns = static_cast<uint32_t>(iMaxColumn - iMinColumn + 1);
		grid.uiRows = static_cast<uint32_t>(iLines + iWidth - 1);
	}
	else
	{
		iMinColumn = 0;
		grid.uiColumns = static_cast<uint32_t>(iWidth);
		grid.uiRows = static_cast<uint32_t>(iLines);
	}
	grid.uiLevels = m_uiLevels;
	grid.vecCells.clear();

	std::map<std::tuple<uint32_t, uint32_t, uint32_t>, PrefabKey> mapCells;
	for (uint32_t uiLevel = 0; uiLevel < m_uiLevels; ++uiLevel)
	{
		const std::vector<std::string>& vecLines = m_vecLevels[uiLevel];
		for (int r = 0; r < static_cast<int>(vecLines.size()); ++r)
			for (int c = 0; c < static_cast<int>(vecLines[r].size()); ++c)
			{
				const char ch = vecLines[r][c];
				if (ch == ' ')
					continue; // blanks are always empty cells
				const auto it = m_mapKeys.find(ch);
				if (it == m_mapKeys.end())
				{
					strError = "level " + std::to_string(uiLevel) + " line " + std::to_string(r + 1) +
					           ": character '" + std::string(1, ch) + "' has no key";
					return false;
				}
				if (it->second.uiType == 0)
				{
					if (it->second.uiSprite != 0)
					{
						strError = std::string("key '") + ch + "' puts an object on an empty cell";
						return false;
					}
					continue;
				}
				const uint32_t uiColumn = static_cast<uint32_t>(m_bPlan ? planColumn(c, r) - iMinColumn : c);
				const uint32_t uiRow = static_cast<uint32_t>(m_bPlan ? c + r : r);
				// Column outermost, then row, then level: the order map files use.
				const auto tupleKey = std::make_tuple(uiColumn, uiRow, uiLevel);
				if (!mapCells.emplace(tupleKey, it->second).second)
				{
					strError = "two characters fall on one cell";
					return false;
				}
			}
	}
	if (mapCells.empty())
	{
		strError = "the layout has no blocks";
		return false;
	}
	for (const auto& [tupleKey, key] : mapCells)
		grid.vecCells.push_back({std::get<2>(tupleKey), std::get<0>(tupleKey), std::get<1>(tupleKey), key});
	return true;
}

std::string FormatPrefabFile(const PrefabGrid& grid)
{
	std::string strOut = "-6\r\n" + std::to_string(grid.uiColumns) + "|" + std::to_string(grid.uiRows) + "|" +
	                     std::to_string(grid.uiLevels) + "\r\n";
	for (const PrefabCell& cell : grid.vecCells)
	{
		// '@' carries no flags; the stamp sets integrity and ignores flags.
		strOut += std::to_string(cell.uiLevel) + "," + std::to_string(cell.uiColumn) + "," +
		          std::to_string(cell.uiRow) + "," + std::to_string(cell.key.uiType) + "," +
		          std::to_string(cell.key.uiSprite) + ",@,100\r\n";
	}
	strOut += "TER";
	return strOut;
}

bool ReadTextFile(const std::string& strPath, std::string& strText)
{
	std::ifstream file(strPath, std::ios::binary);
	if (!file)
		return false;
	std::ostringstream stream;
	stream << file.rdbuf();
	strText = stream.str();
	return true;
}
