/*
 * Keeps the launcher's options and launch counter in one registry key, opened in the constructor.
 * ReadOptions and WriteOptions pass the options through a map from value name to number, so one
 * call on the key handles all six. A value absent from the map is an empty option, and an empty
 * option is left out of the map. The counter is read and written on its own.
 */
#include "launcher/LauncherRegistryKey.h"

#include "engine/KelvraLog.h"

#include <map>

CLauncherRegistryKey::CLauncherRegistryKey(const std::string& path)
{
	// The reporter is set before Create so that problems in opening the key reach the log too.
	m_key.SetProblemReporter([](const std::string& problem) { CKelvraLog::GetInstance()->Warning(problem); });
	m_key.Create(std::string("Software") + "\\" + path);
}

std::optional<uint32_t> CLauncherRegistryKey::ReadValue(const char* name) const
{
	uint32_t value = 0;
	if (!m_key.QueryDword(name, value))
		return std::nullopt;
	return value;
}

StoredLauncherOptions CLauncherRegistryKey::ReadOptions() const
{
	std::map<std::string, uint32_t> values;
	m_key.QueryAllDwords(values);
	const auto read = [&values](const char* name) -> std::optional<uint32_t> {
		const auto found = values.find(name);
		if (found == values.end())
			return std::nullopt;
		return found->second;
	};
	StoredLauncherOptions options;
	options.m_oFullscreen = read(kOptionFullscreen);
	options.m_oOpenGL = read(kOptionOpenGL);
	options.m_oDebug = read(kOptionDebug);
	options.m_oResolution = read(kOptionResolution);
	options.m_oMusicVolume = read(kOptionMusicVolume);
	options.m_oSFXVolume = read(kOptionSFXVolume);
	return options;
}

void CLauncherRegistryKey::WriteOptions(const StoredLauncherOptions& options)
{
	std::map<std::string, uint32_t> values;
	const auto add = [&values](const char* name, const std::optional<uint32_t>& value) {
		if (value)
			values[name] = *value;
	};
	add(kOptionFullscreen, options.m_oFullscreen);
	add(kOptionOpenGL, options.m_oOpenGL);
	add(kOptionDebug, options.m_oDebug);
	add(kOptionResolution, options.m_oResolution);
	add(kOptionMusicVolume, options.m_oMusicVolume);
	add(kOptionSFXVolume, options.m_oSFXVolume);
	if (!values.empty())
		m_key.SetDwords(values);
}

void CLauncherRegistryKey::IncrementLaunchCounter()
{
	uint32_t launched = 0;
	if (!m_key.QueryDword(kLaunched, launched))
	{
		CKelvraLog::GetInstance()->Warning("Unable to read from registry launched counter");
		// After a failed read the value written below is 1.
		launched = 0;
	}
	if (!m_key.SetDword(kLaunched, launched + 1u))
		CKelvraLog::GetInstance()->Warning("Unable to write to registry launched counter");
}
