#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "world/ResourceAmounts.h"
#include "world/rules/PlayerStats.h"
#include "world/rules/TeamPayment.h"

enum EWeaponType : uint32_t;

// One side of the game: its seven resources, its store of spare weapons and,
// for the player, the play statistics.
//
// Resource changes never jump on screen. Every gain or cost goes into a
// pending delta, and a per-tick counter moves it into the settled (shown)
// amount. The pending deltas are signed in meaning but kept in unsigned
// words with wrap-around arithmetic; what the team can use is settled plus
// pending. No storage limit applies here: the rules object caps the player's
// gains by its silos.
class CTeam
{
public:
	// Every team starts with 150 of each resource pending.
	explicit CTeam(bool bPlayerTeam);
	~CTeam();
	CTeam(const CTeam&) = delete;
	CTeam& operator=(const CTeam&) = delete;

	bool IsPlayerTeam() const { return m_bPlayerTeam; }

	// ---- resources ------------------------------------------------------
	// Settled, pending and (when present) every statistic to 0, before a
	// saved game is restored. The equipment store stays.
	void Reset();
	// Adds to pending and, with statistics, to the gained counters.
	void AddResources(const ResourceAmounts& amounts);

	// A cost is taken from pending. When the settled amount does not cover
	// it, only the settled amount is taken and nothing is counted, so a cost
	// paid while part of the stock is still pending takes no more than what
	// is shown. Callers check the available amount first; a cost above it is
	// refused with an Error entry.
	void SpendBiomass(uint32_t amount);
	void SpendDirt(uint32_t amount);
	void SpendSand(uint32_t amount);
	void SpendIce(uint32_t amount);
	void SpendStone(uint32_t amount);
	void SpendMinerals(uint32_t amount);
	void SpendRareMinerals(uint32_t amount);
	// The spend operation of a resource.
	void Spend(EResourceType resource, uint32_t amount);
	// Spends each amount of a price in resource order and says what the
	// payment took, so that it can be undone.
	TeamPayment Pay(const ResourceAmounts& cost);
	// Undoes a payment whose purchase was called off: what it took comes back
	// whole (it is the team's own stock, so no silo cap applies), and the
	// spent statistics fall by what it raised them. Nothing counts as gained.
	void ReturnPayment(const TeamPayment& payment);

	// One tick of the counters. A non-player team settles at once; the
	// player's settle in steps of 100, 10 or 1 so that the numbers roll.
	void UpdateResourceCounters();

	uint32_t GetSettledAmount(EResourceType resource) const { return m_uiSettled[resource]; }
	// Read as signed.
	int32_t GetPendingDelta(EResourceType resource) const { return static_cast<int32_t>(m_uiPending[resource]); }
	// Settled plus pending, wrapping.
	uint32_t GetAvailableAmount(EResourceType resource) const { return m_uiSettled[resource] + m_uiPending[resource]; }

	// ---- statistics -----------------------------------------------------
	// Null for a team without statistics.
	PlayerStats* GetStats() { return m_spStats.get(); }
	const PlayerStats* GetStats() const { return m_spStats.get(); }
	// The score statistic; 0 with a Warning entry without statistics.
	uint32_t GetTeamScore() const;

	// ---- equipment store ------------------------------------------------
	void AddEquipment(EWeaponType type, uint32_t count);
	// One fewer, never below 0.
	void RemoveEquipment(EWeaponType type);
	// Like RemoveEquipment, this enters a type never stored with count 0,
	// so the saved store lists every type asked about.
	uint32_t GetEquipmentCount(EWeaponType type);
	const std::map<EWeaponType, uint32_t>& GetEquipmentStore() const { return m_mapEquipment; }

	// "type,count/" for each entry in type order; empty for an empty store.
	std::string SerialiseEquipmentStore() const;
	// Replaces the store with the saved text. A saved file is outside input:
	// an element that is not two numbers, or whose type is not a weapon type,
	// gives an Error entry and false; the elements read before it stay.
	bool DeserialiseEquipmentStore(const std::string& text);

private:
	bool m_bPlayerTeam;
	uint32_t m_uiSettled[kResourceTypeCount] = {};
	uint32_t m_uiPending[kResourceTypeCount] = {};
	std::map<EWeaponType, uint32_t> m_mapEquipment;
	std::shared_ptr<PlayerStats> m_spStats;
};
