/*
 * Cuts the contents into lines and passes each name and value to the visitor as views into the
 * caller's string, so they are good only while that string lives unchanged.
 */
#include "platform/KeyValueText.h"

void ForEachKeyValueLine(const std::string& contents,
                         const std::function<void(std::string_view name, std::string_view value)>& visit)
{
	const std::string_view text(contents);
	size_t start = 0;
	while (start < text.size())
	{
		size_t end = text.find('\n', start);
		if (end == std::string_view::npos)
			end = text.size();
		std::string_view line = text.substr(start, end - start);
		// After a last line without '\n' this is past the end, which ends the loop.
		start = end + 1;
		if (!line.empty() && line.back() == '\r')
			line.remove_suffix(1);
		const size_t equals = line.find('=');
		if (equals == std::string_view::npos)
			continue;
		visit(line.substr(0, equals), line.substr(equals + 1));
	}
}
