#include "engine/KelvraUtilities.h"

#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/UserFolders.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

std::string FormatString(const char* format, ...)
{
	// Measured first, then written into a string of that length: the texts
	// built here are paths and log entries, and a cut one names another file
	// or loses its end.
	va_list args;
	va_start(args, format);
	va_list measuring;
	va_copy(measuring, args);
	const int length = std::vsnprintf(nullptr, 0, format, measuring);
	va_end(measuring);
	std::string text;
	if (length > 0)
	{
		text.resize(static_cast<size_t>(length));
		std::vsnprintf(text.data(), text.size() + 1, format, args);
		// A "%c" of a zero byte ends the text there, as a C string would.
		text.resize(std::strlen(text.c_str()));
	}
	va_end(args);
	return text;
}

void SplitString(std::vector<std::string>& out, const std::string& text, char separator)
{
	if (text.empty())
		return;
	out.clear();
	size_t start = 0;
	for (size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, start))
	{
		out.push_back(text.substr(start, found - start));
		start = found + 1;
	}
	if (start < text.size())
		out.push_back(text.substr(start));
}

uint32_t RandomInRange(uint32_t lo, uint32_t hi)
{
	if (hi == 0)
		return 0;
	// The span of the whole 32-bit range wraps to 0; every draw then fits, and
	// taking a remainder by 0 would end the program.
	const uint32_t span = hi - lo + 1u;
	const uint32_t draw = static_cast<uint32_t>(Rand());
	return span == 0 ? lo + draw : lo + draw % span;
}

bool RandomBool()
{
	return (Rand() % 2) == 0;
}

namespace
{
// The variables the documents folder is found by.
constexpr const char* kDocumentsVariables[] = {"HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME"};

// The documents folder found for one set of those variables' values.
struct SDocumentsLookup
{
	bool m_bDone = false;
	std::string m_strVariables;
	std::string m_strFolder;
	std::string m_strProblem;
};

// The variables' values as one text; an unset one differs from an empty one.
std::string DocumentsVariablesNow()
{
	std::string values;
	for (const char* szName : kDocumentsVariables)
	{
		const char* szValue = std::getenv(szName);
		values += szValue ? std::string("=") + szValue : std::string("-");
		values += '\0';
	}
	return values;
}

// Looked up once for each set of values: the lookup reads the user folders
// file, and the folder is asked for several times a frame. The save thread
// asks too.
SDocumentsLookup CurrentDocumentsLookup()
{
	static std::mutex s_mutex;
	static SDocumentsLookup s_lookup;
	std::string variables = DocumentsVariablesNow();
	const std::lock_guard<std::mutex> lock(s_mutex);
	if (!s_lookup.m_bDone || s_lookup.m_strVariables != variables)
	{
		s_lookup.m_strFolder = GetUserDocumentsFolder(&s_lookup.m_strProblem);
		s_lookup.m_strVariables = std::move(variables);
		s_lookup.m_bDone = true;
	}
	return s_lookup;
}
}

std::string GetDocumentsFolder()
{
	return CurrentDocumentsLookup().m_strFolder;
}

std::string GetDocumentsFolderProblem()
{
	return CurrentDocumentsLookup().m_strProblem;
}

std::string GetHomeFolder(const std::string& name)
{
	// Joined with '/': the documents folder is the system's, and a backslash
	// in its last name must stay a backslash (see MapPath).
	return GetDocumentsFolder() + "/My Games\\" + name + "\\";
}

bool ListFilesWithExtension(const std::string& folder, std::vector<std::string>& out,
                            const std::string& extension)
{
	out.clear();
	if (folder.empty())
		return false;
	const std::string suffix = "." + extension;
	for (const std::string& name : ListFolderFiles(folder))
	{
		if (extension.empty() ||
		    (name.size() > suffix.size() && name.ends_with(suffix)))
			out.push_back(name);
	}
	return true;
}

int64_t GetFileModifiedTime(const std::string& path)
{
	return GetLastWriteTime(path);
}

std::string TimeToString(int64_t time)
{
	// Built by hand rather than with strftime, whose day and month names
	// follow the locale; the layout is always the English one.
	static const char* const kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
	static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
	                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
	const std::time_t value = static_cast<std::time_t>(time);
	std::tm local {};
	if (!localtime_r(&value, &local) || local.tm_wday < 0 || local.tm_wday > 6 || local.tm_mon < 0 ||
	    local.tm_mon > 11)
		return {};
	return FormatString("%s %s%3d %02d:%02d:%02d %d", kDays[local.tm_wday], kMonths[local.tm_mon], local.tm_mday,
	                    local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
}
