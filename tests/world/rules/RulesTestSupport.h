#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "tests/engine/LogCount.h"
#include "world/EntityPos.h"
#include "world/rules/Team.h"

// Runs the team's counters until nothing is pending (at most a few hundred
// ticks for the amounts the tests use); returns the number of ticks.
uint32_t SettleTeam(CTeam& team);

// A team holding exactly these settled amounts and nothing pending: reset,
// given the amounts and settled. Its statistics are then cleared again.
void SetSettledAmounts(CTeam& team, const ResourceAmounts& settled);

ResourceAmounts AmountsOf(EResourceType resource, uint32_t amount);
ResourceAmounts AllAmounts(uint32_t amount);

constexpr EWeaponType Weapon(uint32_t type) { return static_cast<EWeaponType>(type); }

// Readable positions in failure messages.
void PrintTo(const EntityPos& pos, std::ostream* os);

// Reseeds this thread's generator so that its next draw modulo the modulus
// gives the remainder: a registration's random countdown, for instance, can
// so be made exact.
void SeedSoNextDrawGives(uint32_t modulus, uint32_t remainder);
