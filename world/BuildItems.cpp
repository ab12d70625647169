/*
 * Looks up the name and the resource cost of a build menu entry in one constant table indexed by
 * the item's enum value. Both functions check the index against eStructureLast before reading, but
 * they answer an unknown item differently: the name lookup returns a fixed text, while the cost
 * lookup falls back to a real row. The table is read-only, so calls need no particular order.
 */
#include "world/BuildItems.h"

namespace
{
	struct BuildItem
	{
		const char* m_pName;
		// One byte per resource, so a single cost cannot go above 255; the highest in the table is
		// 50.
		uint8_t m_uiCost[kResourceTypeCount]; // resource order
	};

	// Rows must stay in EStructureType order. Names repeat (structure block, fence, console), so a
	// name does not identify an item. The consoles differ only in whether they take 4 sand, dirt
	// or ice, and the silo rows put stone before ice, unlike the cost columns.
	constexpr BuildItem kBuildItems[kStructureTypeCount] = {
		//                            bio dirt sand ice stone min rare
		{"Dirt block",               {0, 4, 0, 0, 0, 0, 0}},
		{"Sand block",               {0, 0, 4, 0, 0, 0, 0}},
		{"Sandstone block",          {0, 0, 4, 0, 0, 0, 0}},
		{"Icestone block",           {0, 0, 0, 4, 0, 0, 0}},
		{"Stone block",              {0, 0, 0, 0, 4, 0, 0}},
		{"Structure block",          {0, 0, 0, 0, 4, 1, 0}},
		{"Human block",              {0, 0, 1, 0, 4, 0, 0}},
		{"Human brick block",        {0, 1, 0, 0, 4, 0, 0}},
		{"Glass block",              {0, 0, 6, 0, 0, 0, 0}},
		{"Mini power core",          {0, 0, 0, 0, 0, 20, 15}},
		{"Structure block",          {0, 0, 0, 0, 4, 1, 0}},
		{"Mineral Block",            {0, 0, 0, 0, 0, 25, 0}},
		{"Rare Mineral Block",       {0, 0, 0, 0, 0, 0, 25}},
		{"Timed explosive",          {4, 0, 0, 0, 0, 5, 3}},
		{"Proximity explosive",      {6, 0, 0, 0, 0, 6, 4}},
		{"Light pole",               {1, 0, 1, 0, 0, 1, 0}},
		{"Time Orb",                 {0, 0, 5, 0, 0, 10, 0}},
		{"Lift pad",                 {0, 0, 0, 0, 2, 6, 2}},
		{"Transporter pad",          {0, 0, 0, 0, 0, 10, 0}},
		{"Mutation pad",             {15, 0, 0, 0, 0, 15, 10}},
		{"Healing totem",            {0, 0, 10, 0, 0, 15, 7}},
		{"Sensor platform",          {0, 0, 10, 0, 0, 25, 25}},
		{"Biomass Silo",             {10, 0, 0, 0, 0, 10, 5}},
		{"Dirt Silo",                {0, 10, 0, 0, 0, 10, 5}},
		{"Sand Silo",                {0, 0, 10, 0, 0, 10, 5}},
		{"Stone Silo",               {0, 0, 0, 0, 10, 10, 5}},
		{"Ice Silo",                 {0, 0, 0, 10, 0, 10, 5}},
		{"Minerals Silo",            {0, 0, 0, 0, 0, 18, 5}},
		{"Rare Minerals Silo",       {0, 0, 0, 0, 0, 10, 10}},
		{"Biomass seed plant",       {50, 0, 0, 10, 0, 0, 5}},
		{"Fence",                    {0, 0, 4, 0, 2, 0, 0}},
		{"Fence",                    {0, 0, 4, 0, 2, 0, 0}},
		{"Console",                  {0, 0, 4, 0, 0, 10, 5}},
		{"Console",                  {0, 4, 0, 0, 0, 10, 5}},
		{"Console",                  {0, 0, 0, 4, 0, 10, 5}},
		{"Console",                  {0, 0, 4, 0, 0, 10, 5}},
		{"Console",                  {0, 4, 0, 0, 0, 10, 5}},
		{"Console",                  {0, 0, 0, 4, 0, 10, 5}},
		{"Console",                  {0, 0, 0, 4, 0, 10, 5}},
		{"Console",                  {0, 4, 0, 0, 0, 10, 5}},
		{"Console",                  {0, 0, 4, 0, 0, 10, 5}},
	};
}

std::string GetBuildItemName(EStructureType item)
{
	if (item > eStructureLast)
		return "UNKNOWN!";
	return kBuildItems[item].m_pName;
}

ResourceAmounts GetStructureBuildCost(EStructureType item)
{
	// The index is replaced before the table is read, so an item of 41 or more reads row 0 and
	// costs 4 dirt.
	return MakeResourceAmounts(kBuildItems[item > eStructureLast ? eStructureDirtBlock : item].m_uiCost);
}
