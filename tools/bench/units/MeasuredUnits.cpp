/*
 * Maps a unit kind to its class and builds it in the wrapper that logs think steps.
 */
#include "MeasuredUnits.h"

#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"

std::shared_ptr<ICharacterEntity> MakeMeasuredUnit(EEntityType type, const EntityPos& pos, CThinkLog& log)
{
	// The unit gets a position object of its own, so its moves do not reach the caller's pos.
	auto spPosition = std::make_shared<EntityPos>(pos);
	switch (type)
	{
	case eEntityAlienWorker: return std::make_shared<CMeasuredUnit<CAlienWorkerEntity>>(spPosition, log);
	case eEntityAlienScout: return std::make_shared<CMeasuredUnit<CAlienScoutEntity>>(spPosition, log);
	case eEntityAlienWarrior: return std::make_shared<CMeasuredUnit<CAlienWarriorEntity>>(spPosition, log);
	case eEntityAlienSupport: return std::make_shared<CMeasuredUnit<CAlienSupportEntity>>(spPosition, log);
	case eEntityHumanTrooper: return std::make_shared<CMeasuredUnit<CTestEntity>>(spPosition, log);
	case eEntityHumanEngineer: return std::make_shared<CMeasuredUnit<CHumanEngineerEntity>>(spPosition, log);
	case eEntityHumanHeavy: return std::make_shared<CMeasuredUnit<CHumanHeavyEntity>>(spPosition, log);
	}
	// A kind without a case yields null and registers nothing, so the log's indexes stay without
	// gaps.
	return nullptr;
}
