// The game screen's exchange with the statistics client, early in each tick:
// the only place where values are asked for, stored and answered.
#include "platform/StatsClient.h"
#include "view/IsometricView.h"
#include "view/statistics/SteamAchievements.h"

void CIsometricView::UpdateStatisticsReporter()
{
	CSteamAchievements::GetInstance()->Update();
	StatsClientRunCallbacks();
}
