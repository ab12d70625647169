/*
 * Keeps named 32-bit values in one text file per key, below the user's configuration folder.
 * Create turns the key path into a file path and must succeed before values can be read or set. No
 * values are cached: each query parses the file again, and each change reads it, merges the new
 * values and replaces it whole. One mutex covers each of these operations, and the private helpers
 * expect it to be held already.
 */
#include "platform/Registry.h"

#include "platform/FileSystem.h"
#include "platform/KeyValueText.h"
#include "platform/ParseNumber.h"
#include "platform/UserFolders.h"

#include <sys/stat.h>

namespace
{
// Turns "A\B" into "A/B". Refusing "..", "." and any '/' inside a part keeps the file below the
// registry folder.
bool SplitKeyPath(const std::string& keyPath, std::string& relative)
{
	relative.clear();
	size_t start = 0;
	// With <=, the empty part after a trailing backslash is still looked at and refused, as is an
	// empty key path.
	while (start <= keyPath.size())
	{
		size_t end = keyPath.find('\\', start);
		if (end == std::string::npos)
			end = keyPath.size();
		const std::string name = keyPath.substr(start, end - start);
		if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
			return false;
		for (const char c : name)
		{
			if (static_cast<unsigned char>(c) < 0x20)
				return false;
		}
		relative += (relative.empty() ? "" : "/") + name;
		start = end + 1;
	}
	return !relative.empty();
}
}

// With '=' and line ends ruled out, a name that was written reads back as the same name.
bool CRegistryKey::IsValidValueName(const std::string& valueName)
{
	if (valueName.empty() || valueName.size() > 255)
		return false;
	for (const char c : valueName)
	{
		const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
		if (!ok)
			return false;
	}
	return true;
}

bool CRegistryKey::Create(const std::string& keyPath)
{
	std::lock_guard<std::mutex> lock(m_csLock);
	// Closed first, so a failed Create leaves the key closed even if it was open before.
	m_bOpen = false;
	m_strFilePath.clear();
	std::string relative;
	const std::string config = GetUserConfigFolder();
	if (config.empty() || !SplitKeyPath(keyPath, relative))
		return false;
	const std::string file = config + "/registry/" + relative + ".reg";
	const std::string folder = file.substr(0, file.rfind('/'));
	if (!CreateFolderPath(folder))
		return false;
	// An existing file keeps its values; only a missing one is started empty.
	struct stat st {};
	if (::stat(file.c_str(), &st) == 0)
	{
		if (!S_ISREG(st.st_mode))
			return false;
	}
	else if (!WriteFileAtomically(file, FormatValues({})))
	{
		return false;
	}
	m_strFilePath = file;
	m_bOpen = true;
	return true;
}

bool CRegistryKey::ReadValues(std::map<std::string, uint32_t>& values) const
{
	std::string contents;
	// A zero byte is no text of ours: a file the disk damaged, not values.
	if (!ReadWholeFileUpTo(m_strFilePath, kMaxFileSize, contents) || contents.find('\0') != std::string::npos)
		return false;
	values = ParseValues(contents);
	return true;
}

void CRegistryKey::SetProblemReporter(std::function<void(const std::string& problem)> fnReport)
{
	std::lock_guard<std::mutex> lock(m_csLock);
	m_fnReportProblem = std::move(fnReport);
}

// Returns true when the caller may write a new file. The reporter runs with m_csLock held, so it
// must not query or set values on this key.
bool CRegistryKey::SetUnreadableFileAside()
{
	struct stat st {};
	// lstat sees a broken link as an entry too, so it is set aside rather than replaced.
	if (::lstat(MapPath(m_strFilePath).c_str(), &st) != 0)
		return true;
	const std::string aside = SetPathAside(m_strFilePath, ".damaged");
	if (m_fnReportProblem)
		m_fnReportProblem("The registry file " + m_strFilePath + " cannot be read; " +
		                  (aside.empty() ? "it cannot be set aside either, so it is left as it is and not written."
		                                 : "it is kept as " + aside + " and written anew."));
	return !aside.empty();
}

// Takes no lock itself: QueryAllDwords locks the mutex, which cannot be locked twice by one
// thread.
bool CRegistryKey::QueryDword(const std::string& valueName, uint32_t& value) const
{
	std::map<std::string, uint32_t> values;
	if (!QueryAllDwords(values))
		return false;
	const auto found = values.find(valueName);
	if (found == values.end())
		return false;
	value = found->second;
	return true;
}

bool CRegistryKey::QueryAllDwords(std::map<std::string, uint32_t>& values) const
{
	std::lock_guard<std::mutex> lock(m_csLock);
	return m_bOpen && ReadValues(values);
}

bool CRegistryKey::SetDword(const std::string& valueName, uint32_t value)
{
	return SetDwords({{valueName, value}});
}

bool CRegistryKey::SetDwords(const std::map<std::string, uint32_t>& newValues)
{
	std::lock_guard<std::mutex> lock(m_csLock);
	if (!m_bOpen)
		return false;
	// All names are checked before the file is touched, so one bad name means nothing is written.
	for (const auto& entry : newValues)
	{
		if (!IsValidValueName(entry.first))
			return false;
	}
	std::map<std::string, uint32_t> values;
	// A file that cannot be read (or is not ours) still holds the values of
	// earlier runs (a launch count, the options): it is kept aside, never
	// replaced, and the values written from now on start a new one.
	if (!ReadValues(values))
	{
		values.clear();
		if (!SetUnreadableFileAside())
			return false;
	}
	// Values not named here stay: A=1, B=2 merged with B=3 is written as A=1, B=3.
	for (const auto& [name, value] : newValues)
		values[name] = value;
	return WriteFileAtomically(m_strFilePath, FormatValues(values));
}

// Lines with a bad name or number are skipped, so the next write drops them. Of two lines with one
// name the later wins.
std::map<std::string, uint32_t> CRegistryKey::ParseValues(const std::string& contents)
{
	std::map<std::string, uint32_t> values;
	ForEachKeyValueLine(contents, [&values](std::string_view nameText, std::string_view valueText) {
		const std::string name(nameText);
		uint32_t value = 0;
		if (IsValidValueName(name) && ParseDecimalU32(valueText, UINT32_MAX, value))
			values[name] = value;
	});
	return values;
}

std::string CRegistryKey::FormatValues(const std::map<std::string, uint32_t>& values)
{
	// This line holds a '=' as well, but ParseValues skips it because the text before it, with its
	// ';' and blanks, is no valid name.
	std::string contents = "; 32-bit unsigned values, one Name=decimal a line\n";
	for (const auto& [name, value] : values)
		contents += name + "=" + std::to_string(value) + "\n";
	return contents;
}
