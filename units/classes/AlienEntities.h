#pragma once
#include <memory>
#include <string>

#include "units/entity/BaseEntity.h"

// The player's four kinds. They add no state: each fixes its kind's type,
// name, template, death sound, weapon capacity and starting weapon.

class CAlienWorkerEntity : public CBaseEntity
{
public:
	explicit CAlienWorkerEntity(std::shared_ptr<EntityPos> spPosition);
	CAlienWorkerEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
	                   std::shared_ptr<EntityPos> spPosition);
	EMutation GetAlienType() const override { return eMutationWorker; }
	uint32_t GetKillExperience() const override;
	// The player's units act only on orders.
	void RunAIBehaviour() override {}
};

class CAlienScoutEntity : public CBaseEntity
{
public:
	explicit CAlienScoutEntity(std::shared_ptr<EntityPos> spPosition);
	CAlienScoutEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
	                  std::shared_ptr<EntityPos> spPosition);
	EMutation GetAlienType() const override { return eMutationScout; }
	uint32_t GetKillExperience() const override;
	// The player's units act only on orders.
	void RunAIBehaviour() override {}
};

class CAlienWarriorEntity : public CBaseEntity
{
public:
	explicit CAlienWarriorEntity(std::shared_ptr<EntityPos> spPosition);
	CAlienWarriorEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
	                    std::shared_ptr<EntityPos> spPosition);
	EMutation GetAlienType() const override { return eMutationWarrior; }
	uint32_t GetKillExperience() const override;
	// The player's units act only on orders.
	void RunAIBehaviour() override {}
};

// Shown to the player as "Engineer". It can carry no weapon.
class CAlienSupportEntity : public CBaseEntity
{
public:
	explicit CAlienSupportEntity(std::shared_ptr<EntityPos> spPosition);
	CAlienSupportEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
	                    std::shared_ptr<EntityPos> spPosition);
	EMutation GetAlienType() const override { return eMutationEngineer; }
	uint32_t GetKillExperience() const override;
	// The player's units act only on orders.
	void RunAIBehaviour() override {}
};
