#include "launcher/LauncherRegistryKey.h"

#include "engine/KelvraLog.h"

CLauncherRegistryKey::CLauncherRegistryKey(const std::string& path)
{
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
	StoredLauncherOptions options;
	options.m_oFullscreen = ReadValue(kOptionFullscreen);
	options.m_oOpenGL = ReadValue(kOptionOpenGL);
	options.m_oDebug = ReadValue(kOptionDebug);
	options.m_oResolution = ReadValue(kOptionResolution);
	options.m_oMusicVolume = ReadValue(kOptionMusicVolume);
	options.m_oSFXVolume = ReadValue(kOptionSFXVolume);
	return options;
}

void CLauncherRegistryKey::WriteOptions(const StoredLauncherOptions& options)
{
	if (!m_key.IsOpen())
		return;
	const auto write = [this](const char* name, const std::optional<uint32_t>& value) {
		if (value)
			m_key.SetDword(name, *value);
	};
	write(kOptionFullscreen, options.m_oFullscreen);
	write(kOptionOpenGL, options.m_oOpenGL);
	write(kOptionDebug, options.m_oDebug);
	write(kOptionResolution, options.m_oResolution);
	write(kOptionMusicVolume, options.m_oMusicVolume);
	write(kOptionSFXVolume, options.m_oSFXVolume);
}

void CLauncherRegistryKey::IncrementLaunchCounter()
{
	uint32_t launched = 0;
	if (!m_key.QueryDword(kLaunched, launched))
	{
		CKelvraLog::GetInstance()->Warning("Unable to read from registry launched counter");
		launched = 0;
	}
	if (!m_key.SetDword(kLaunched, launched + 1u))
		CKelvraLog::GetInstance()->Warning("Unable to write to registry launched counter");
}
