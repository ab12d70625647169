/*
 * Turns the text list of expected resource loads into strings that tests can compare, and list
 * lines into file paths. ReadCatalogueNames splits each line into words and rejoins them with
 * single spaces, the spacing DescribeLoad also uses for a ResourceLoad, so both sides match as
 * plain strings. FilesOfLine splits such a line again to find the files behind it.
 */
#include "tests/view/resources/CatalogueNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
	// Splits at any run of whitespace, so a blank line gives no words and a trailing carriage
	// return is dropped.
	std::vector<std::string> Words(const std::string& line)
	{
		std::istringstream stream(line);
		std::vector<std::string> words;
		for (std::string word; stream >> word;)
			words.push_back(word);
		return words;
	}

	std::string Join(const std::vector<std::string>& words, size_t from)
	{
		std::string text;
		for (size_t i = from; i < words.size(); ++i)
			text += (i > from ? " " : "") + words[i];
		return text;
	}
}

std::string SourcePath(const std::string& relative)
{
	const char* szSource = std::getenv("TAVROK_SOURCE_DIR");
	return std::string(szSource && *szSource ? szSource : ".") + "/" + relative;
}

// Appends to the lists without clearing them, so a second call on the same struct doubles the
// entries.
bool ReadCatalogueNames(CatalogueNames& names)
{
	std::ifstream file(SourcePath("data/assets/catalogue-names.txt"));
	if (!file)
	{
		ADD_FAILURE() << "cannot read data/assets/catalogue-names.txt";
		return false;
	}
	for (std::string line; std::getline(file, line);)
	{
		const std::vector<std::string> words = Words(line);
		if (words.empty() || words[0][0] == '#')
			continue;
		// These two kinds lose their leading keyword; any other line keeps its first word, which
		// FilesOfLine needs to choose folder and extension.
		if (words[0] == "splash")
			names.m_vecSplashImages.push_back(Join(words, 1));
		else if (words[0] == "launcher")
			names.m_vecLauncherImages.push_back(Join(words, 1));
		else
			names.m_vecCatalogueLoads.push_back(Join(words, 0));
	}
	return true;
}

std::string DescribeLoad(const ResourceLoad& load)
{
	switch (load.m_eKind)
	{
	case eResourceLoadFont:
		return "font " + load.m_strName + " " + std::to_string(load.m_iPointSize);
	case eResourceLoadSample:
		return "sample " + load.m_strName;
	case eResourceLoadMusic:
		return "music " + load.m_strName;
	case eResourceLoadImage:
		return "image " + load.m_strName;
	case eResourceLoadAnimation:
	{
		// Two looping frames a and b at 3 ticks give "anim 3 loop a b", which is why FilesOfLine
		// starts at word 3.
		std::string text = "anim " + std::to_string(load.m_uiTicksPerFrame) + (load.m_bLoop ? " loop" : " once");
		for (const std::string& frame : load.m_vecFrames)
			text += " " + frame;
		return text;
	}
	}
	return "?";
}

std::vector<std::string> FilesOfLine(const std::string& line)
{
	const std::vector<std::string> words = Words(line);
	std::vector<std::string> files;
	if (words.empty())
		return files;
	if (words[0] == "font" && words.size() >= 2)
		files.push_back("res/" + words[1] + ".ttf");
	else if (words[0] == "sample" && words.size() >= 2)
		files.push_back("sfx/" + words[1] + ".wav");
	else if (words[0] == "music" && words.size() >= 2)
		files.push_back("sfx/" + words[1] + ".ogg");
	else if (words[0] == "image")
		for (size_t i = 1; i < words.size(); ++i)
			files.push_back("res/" + words[i] + ".png");
	else if (words[0] == "anim")
		for (size_t i = 3; i < words.size(); ++i)
			files.push_back("res/" + words[i] + ".png");
	return files;
}
