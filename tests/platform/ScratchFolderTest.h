#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <stdlib.h>

// A fresh folder below the system's temporary folder for each test, removed
// with all it holds afterwards, and whole files written and read in it
// without going through the code under test.
class ScratchFolderTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const char* szTmp = std::getenv("TMPDIR");
		m_strFolder = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/platform-XXXXXX";
		ASSERT_NE(::mkdtemp(m_strFolder.data()), nullptr);
	}
	void TearDown() override
	{
		std::error_code ignored;
		std::filesystem::remove_all(m_strFolder, ignored);
	}

	std::string Sub(const std::string& name) const { return m_strFolder + "/" + name; }

	static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
	static std::string Read(const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::ostringstream text;
		text << in.rdbuf();
		return text.str();
	}

	std::string m_strFolder;
};
