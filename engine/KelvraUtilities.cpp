#include "engine/KelvraUtilities.h"

#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/UserFolders.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

std::string FormatString(const char* format, ...)
{
	char buffer[512] = {};
	va_list args;
	va_start(args, format);
	std::vsnprintf(buffer, sizeof(buffer), format, args);
	va_end(args);
	return std::string(buffer);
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
	return lo + static_cast<uint32_t>(Rand()) % (hi - lo + 1u);
}

bool RandomBool()
{
	return (Rand() % 2) == 0;
}

std::string GetDocumentsFolder()
{
	return GetUserDocumentsFolder();
}

std::string GetHomeFolder(const std::string& name)
{
	return GetDocumentsFolder() + "\\My Games\\" + name + "\\";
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
		    (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0))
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
	const std::time_t value = static_cast<std::time_t>(time);
	std::tm local {};
	if (!localtime_r(&value, &local))
		return {};
	char buffer[64] = {};
	std::strftime(buffer, sizeof(buffer), "%a %b %e %H:%M:%S %Y", &local);
	return buffer;
}
