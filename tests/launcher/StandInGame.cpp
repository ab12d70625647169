// Stands in for the game program in the launcher's tests: writes its working
// folder, its file version and its arguments, one a line, to the file named
// by TAVROK_STANDIN_RECORD, then ends.
#include "platform/FileVersionMarker.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
	const char* recordPath = std::getenv("TAVROK_STANDIN_RECORD");
	if (!recordPath || !*recordPath)
		return 2;
	char folder[4096] = {};
	if (!::getcwd(folder, sizeof(folder) - 1))
		return 3;
	std::string record = std::string("cwd:") + folder + "\n";
	record += std::string("version:") + GetBuiltFileVersion() + "\n";
	for (int i = 1; i < argc; ++i)
		record += std::string("arg:") + argv[i] + "\n";
	const std::string temporary = std::string(recordPath) + ".tmp";
	FILE* file = std::fopen(temporary.c_str(), "wb");
	if (!file)
		return 4;
	const bool written = std::fwrite(record.data(), 1, record.size(), file) == record.size();
	if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), recordPath) != 0)
		return 5;
	return 0;
}
