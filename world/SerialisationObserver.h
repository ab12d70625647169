#pragma once
#include <cstdint>

// Receives the progress of a save or load job, 0..100.
class ISerialisationObserver
{
public:
	virtual ~ISerialisationObserver() = default;
	virtual void SetSerialisationProgress(uint32_t percentage) = 0;
};
