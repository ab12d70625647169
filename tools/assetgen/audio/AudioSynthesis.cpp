#include "tools/assetgen/audio/AudioSynthesis.h"

bool WriteSampleWav(const std::string&, const std::string&)
{
	return false;
}

bool WriteMusicOgg(const std::string&, const std::string&)
{
	return false;
}
