#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

// A stand-in for one key of the current user's registry, holding 32-bit
// values by name. The key "Software\Maker\Product" lives in the file
// <config>/registry/Software/Maker/Product.reg as lines "Name=decimal".
// Every read goes to the file, every write rewrites it atomically, so two
// programs that share a key see each other's values as they would in the
// registry.
class CRegistryKey
{
public:
	CRegistryKey() = default;
	CRegistryKey(const CRegistryKey&) = delete;
	CRegistryKey& operator=(const CRegistryKey&) = delete;

	// Creates the key when it does not exist yet. The path is made of
	// backslash-separated names; empty names, "." and ".." are refused.
	// False when the key can be neither opened nor created.
	bool Create(const std::string& keyPath);
	bool IsOpen() const { return m_bOpen; }

	// False when the key is not open, the value is missing, or its stored
	// form is not a 32-bit unsigned number; value is then left untouched.
	bool QueryDword(const std::string& valueName, uint32_t& value) const;

	// Every value of the key, from one read of its file; false (values left
	// untouched) when the key is not open or its file cannot be read.
	bool QueryAllDwords(std::map<std::string, uint32_t>& values) const;

	// False when the key is not open, the name is not made of letters, digits
	// and '_', or the file cannot be written.
	bool SetDword(const std::string& valueName, uint32_t value);

	// Several values with one rewrite of the file; false, with nothing
	// written, when the key is not open or a name is not valid, and false when
	// the file cannot be written.
	bool SetDwords(const std::map<std::string, uint32_t>& newValues);

	// Told, in words fit for the log, when a write finds the key's file
	// unreadable (not text of ours, too large, not a file) and sets it aside
	// as <file>.damaged (numbered beside earlier ones) before writing the new
	// values, or leaves it and writes nothing when it cannot be set aside.
	// May be empty.
	void SetProblemReporter(std::function<void(const std::string& problem)> fnReport);

	// The file that holds the key (empty while not open).
	const std::string& GetFilePath() const { return m_strFilePath; }

	// The file's contents as values; lines that are not "Name=decimal" with
	// a valid name and a 32-bit value are skipped. A later line of the same
	// name wins.
	static std::map<std::string, uint32_t> ParseValues(const std::string& contents);
	static std::string FormatValues(const std::map<std::string, uint32_t>& values);
	static bool IsValidValueName(const std::string& valueName);

	// Files larger than this are not a key this program wrote: every read
	// of them fails.
	static constexpr size_t kMaxFileSize = 64 * 1024;

private:
	bool ReadValues(std::map<std::string, uint32_t>& values) const;
	bool SetUnreadableFileAside();

	bool m_bOpen = false;
	std::function<void(const std::string& problem)> m_fnReportProblem;
	std::string m_strFilePath;
	mutable std::mutex m_csLock;
};
