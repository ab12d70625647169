#pragma once
#include <cstdint>

// The one resource order of the whole program: every yield, cost, price,
// balance, counter and saved file lists the seven resources this way.
enum EResourceType : uint32_t
{
	eResourceBiomass = 0,
	eResourceDirt = 1,
	eResourceSand = 2,
	eResourceIce = 3, // the "snow" resource: snow blocks and the snow silo
	eResourceStone = 4,
	eResourceMinerals = 5,
	eResourceRareMinerals = 6,
};

constexpr uint32_t kResourceTypeCount = 7;

// One amount per resource, indexed by EResourceType.
struct ResourceAmounts
{
	uint32_t m_uiAmounts[kResourceTypeCount] = {};

	constexpr uint32_t& operator[](uint32_t resource) { return m_uiAmounts[resource]; }
	constexpr const uint32_t& operator[](uint32_t resource) const { return m_uiAmounts[resource]; }

	constexpr void Clear()
	{
		for (uint32_t& amount : m_uiAmounts)
			amount = 0;
	}

	constexpr bool IsEmpty() const
	{
		for (const uint32_t amount : m_uiAmounts)
			if (amount != 0)
				return false;
		return true;
	}

	constexpr bool operator==(const ResourceAmounts& other) const
	{
		for (uint32_t i = 0; i < kResourceTypeCount; ++i)
			if (m_uiAmounts[i] != other.m_uiAmounts[i])
				return false;
		return true;
	}
	constexpr bool operator!=(const ResourceAmounts& other) const { return !(*this == other); }
};

// The amounts of one row of a cost or yield table.
constexpr ResourceAmounts MakeResourceAmounts(const uint8_t (&row)[kResourceTypeCount])
{
	ResourceAmounts amounts;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		amounts[resource] = row[resource];
	return amounts;
}

// One random amount from min to max inclusive per resource, as yields are
// rolled: Rand() is drawn in the order biomass, dirt, ice, minerals, rare
// minerals, sand, stone, and not at all for a resource whose maximum is 0.
ResourceAmounts RollResourceAmounts(const ResourceAmounts& min, const ResourceAmounts& max);

// Writes one row of a yield table (min and max per resource) into min and
// max for each resource the row yields, leaving the others as they were.
void ApplyYieldRange(const uint8_t (&rowMin)[kResourceTypeCount], const uint8_t (&rowMax)[kResourceTypeCount],
                     ResourceAmounts& min, ResourceAmounts& max);
