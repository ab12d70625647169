#pragma once
#include "launcher/LauncherOptions.h"
#include "platform/Registry.h"

#include <string>

// The launcher's key below the current user's "Software" key and its seven
// values. While the key is not open every read fails and every write is
// skipped.
class CLauncherRegistryKey
{
public:
	explicit CLauncherRegistryKey(const std::string& path);

	bool IsOpen() const { return m_key.IsOpen(); }

	// Both read and write the key's file once.
	StoredLauncherOptions ReadOptions() const;

	// Writes the options that are set; write errors are not reported.
	void WriteOptions(const StoredLauncherOptions& options);

	// Adds one to the launch counter, with a Warning when it cannot be read
	// (counting from 0) or written.
	void IncrementLaunchCounter();

	std::optional<uint32_t> ReadValue(const char* name) const;

	static constexpr const char* kLauncherKeyPath = "CorvasseSoftware\\Tavrok";
	static constexpr const char* kOptionFullscreen = "OptionFullscreen";
	static constexpr const char* kOptionOpenGL = "OptionOpenGL";
	static constexpr const char* kOptionDebug = "OptionDebug";
	static constexpr const char* kOptionResolution = "OptionResolution";
	static constexpr const char* kOptionMusicVolume = "OptionMusicVolume";
	static constexpr const char* kOptionSFXVolume = "OptionSFXVolume";
	static constexpr const char* kLaunched = "Launched";

private:
	CRegistryKey m_key;
};
