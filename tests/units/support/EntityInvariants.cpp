/*
 * Walks the manager's unit list, its position container and its player list, and collects each
 * disagreement as a line of text instead of stopping at the first. The set of listed units built
 * at the start is what the container entries are later checked against, so the duplicate pass has
 * to come first.
 */
#include "tests/units/support/EntityInvariants.h"

#include <map>
#include <set>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "units/entity/BaseEntity.h"
#include "units/manager/EntityManager.h"

namespace
{
std::string PosText(const EntityPos& pos)
{
	return FormatString("(%u,%u,%u)", pos.x, pos.y, pos.z);
}
}

std::string CheckEntityInvariants(const CEntityManager& manager)
{
	std::string faults;
	auto fault = [&faults](const std::string& line) { faults += line + "\n"; };

	std::set<const ICharacterEntity*> listed;
	// Units are compared by address; insert reports false when the same one is already in the set.
	for (const auto& spEntity : manager.GetEntities())
		if (!listed.insert(spEntity.get()).second)
			fault("unit listed twice at " + PosText(spEntity->GetPosition()));

	// Every listed unit is stored at its own position.
	const CPartitionedEntityContainer& container = manager.GetEntityContainer();
	for (const auto& spEntity : manager.GetEntities())
	{
		std::shared_ptr<ICharacterEntity> spStored;
		if (!container.GetEntity(spEntity->GetPosition(), spStored) || spStored != spEntity)
			fault("listed unit not stored at its position " + PosText(spEntity->GetPosition()));
	}

	// Every container entry is a listed unit at its position or its reserved cell.
	container.ForEachEntry(
		[&](const EntityPos& pos, const std::shared_ptr<ICharacterEntity>& spEntity)
		{
			if (!spEntity)
			{
				fault("empty container entry at " + PosText(pos));
				// Leaves only this entry's check, since the lines below dereference the unit.
				return;
			}
			if (!listed.count(spEntity.get()))
				fault("container entry of an unlisted unit at " + PosText(pos));
			if (spEntity->GetPosition() == pos)
				return;
			const auto* pBase = dynamic_cast<const CBaseEntity*>(spEntity.get());
			// Only a CBaseEntity can name a reserved cell. For any other unit the reservation is
			// null, so an entry away from its position is a fault.
			const auto spReserved = pBase ? pBase->GetReservedPosition() : nullptr;
			if (!spReserved || *spReserved != pos)
				fault("container entry at " + PosText(pos) + " is neither the unit's position " +
				      PosText(spEntity->GetPosition()) + " nor its reservation");
		});

	// The player list is the listed player units, in list order.
	std::vector<const ICharacterEntity*> expectedPlayers;
	for (const auto& spEntity : manager.GetEntities())
		if (IsAlienEntityType(spEntity->GetEntityType()))
			expectedPlayers.push_back(spEntity.get());
	std::vector<const ICharacterEntity*> players;
	for (const auto& spEntity : manager.GetPlayerEntities())
		players.push_back(spEntity.get());
	// Comparing the vectors covers number, members and order at once.
	if (players != expectedPlayers)
		fault(FormatString("player list holds %zu units, the full list %zu player units in another order or number",
		                   players.size(), expectedPlayers.size()));
	return faults;
}
