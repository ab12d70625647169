/*
 * Declares the three human unit classes, which add no fields of their own and work on the state
 * inherited from CBaseEntity. In each, the constructor with only a position makes a new unit by
 * random draws, and the one with statistics rebuilds a unit from given values. The overrides set
 * what differs by kind: the experience for a kill, the behaviour and, for two of them, the corpse
 * yield.
 */
#pragma once
#include <memory>
#include <string>

#include "units/entity/BaseEntity.h"

// The human garrison. A new human unit draws its level (1..5) and its weapon;
// human units are never player-controlled.

// The human trooper.
class CTestEntity : public CBaseEntity
{
public:
	explicit CTestEntity(std::shared_ptr<EntityPos> spPosition);
	CTestEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
	            std::shared_ptr<EntityPos> spPosition);
	EMutation GetAlienType() const override { return eMutationNone; }
	uint32_t GetKillExperience() const override { return 15; }
	void RunAIBehaviour() override;
};

class CHumanEngineerEntity : public CBaseEntity
{
public:
	explicit CHumanEngineerEntity(std::shared_ptr<EntityPos> spPosition);
	CHumanEngineerEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
	                     std::shared_ptr<EntityPos> spPosition);
	EMutation GetAlienType() const override { return eMutationNone; }
	uint32_t GetKillExperience() const override { return 10; }
	// Replaces the base's yield, which the trooper keeps by not overriding it.
	ResourceAmounts GenerateCorpseResources() override;
	void RunAIBehaviour() override;
};

class CHumanHeavyEntity : public CBaseEntity
{
public:
	explicit CHumanHeavyEntity(std::shared_ptr<EntityPos> spPosition);
	CHumanHeavyEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
	                  std::shared_ptr<EntityPos> spPosition);
	EMutation GetAlienType() const override { return eMutationNone; }
	uint32_t GetKillExperience() const override { return 20; }
	ResourceAmounts GenerateCorpseResources() override;
	void RunAIBehaviour() override;
};
