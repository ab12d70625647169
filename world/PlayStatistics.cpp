/*
 * Forwards each raised statistic to the one installed sink through a plain global pointer, without
 * a lock; a sink must be detached before it is destroyed.
 */
#include "world/PlayStatistics.h"

namespace
{
IPlayStatisticsSink* g_pPlayStatisticsSink = nullptr;
}

void SetPlayStatisticsSink(IPlayStatisticsSink* pSink)
{
	g_pPlayStatisticsSink = pSink;
}

IPlayStatisticsSink* GetPlayStatisticsSink()
{
	return g_pPlayStatisticsSink;
}

void AddToPlayStatistic(const char* szName, int32_t iAmount)
{
	if (g_pPlayStatisticsSink)
		g_pPlayStatisticsSink->AddToStatistic(szName, iAmount);
}

void SetPlayStatistic(const char* szName, int32_t iValue)
{
	if (g_pPlayStatisticsSink)
		g_pPlayStatisticsSink->SetStatistic(szName, iValue);
}
