#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/Random.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"

namespace
{
template <typename T>
std::shared_ptr<ICharacterEntity> Make()
{
	return std::make_shared<T>(std::make_shared<EntityPos>(1, 1, 1));
}

struct Range
{
	uint32_t min = 0;
	uint32_t max = 0; // 0 with min 0: never yielded
};

// What each kind's corpse yields: biomass always, and one of three resources
// (which may come out as 0 where the range starts at 0). Every other resource
// is never yielded.
struct CorpseCase
{
	const char* szKind;
	std::shared_ptr<ICharacterEntity> (*make)();
	Range ranges[kResourceTypeCount]; // biomass, dirt, sand, ice, stone, minerals, rare minerals
};

const CorpseCase kCorpseCases[] = {
	{"worker", Make<CAlienWorkerEntity>, {{1, 10}, {0, 3}, {}, {}, {}, {1, 8}, {0, 3}}},
	{"warrior", Make<CAlienWarriorEntity>, {{1, 10}, {0, 3}, {}, {}, {}, {1, 8}, {0, 3}}},
	{"trooper", Make<CTestEntity>, {{1, 10}, {0, 3}, {}, {}, {}, {1, 8}, {0, 3}}},
	{"human engineer", Make<CHumanEngineerEntity>, {{4, 12}, {}, {6, 12}, {}, {}, {0, 12}, {0, 4}}},
	{"human heavy", Make<CHumanHeavyEntity>, {{8, 20}, {}, {}, {3, 7}, {}, {4, 10}, {1, 4}}},
};
}

// Over many corpses every amount stays in its range and reaches both ends,
// no corpse yields two of the three resources, and the others never appear.
TEST(CorpseYieldTest, EachKindYieldsItsOwnMix)
{
	for (const CorpseCase& c : kCorpseCases)
	{
		SCOPED_TRACE(c.szKind);
		auto spUnit = c.make();
		SRand(7);
		uint32_t smallestNonZero[kResourceTypeCount];
		uint32_t largest[kResourceTypeCount] = {};
		for (uint32_t& value : smallestNonZero)
			value = 0xFFFFFFFFu;
		for (int i = 0; i < 3000; ++i)
		{
			const ResourceAmounts yield = spUnit->GenerateCorpseResources();
			uint32_t others = 0;
			for (uint32_t r = 1; r < kResourceTypeCount; ++r)
				others += yield[r] != 0 ? 1 : 0;
			ASSERT_LE(others, 1u);
			ASSERT_GE(yield[eResourceBiomass], c.ranges[eResourceBiomass].min);
			for (uint32_t r = 0; r < kResourceTypeCount; ++r)
			{
				ASSERT_LE(yield[r], c.ranges[r].max) << r;
				if (yield[r] != 0)
					smallestNonZero[r] = std::min(smallestNonZero[r], yield[r]);
				largest[r] = std::max(largest[r], yield[r]);
			}
		}
		for (uint32_t r = 0; r < kResourceTypeCount; ++r)
		{
			SCOPED_TRACE(r);
			const Range& range = c.ranges[r];
			EXPECT_EQ(largest[r], range.max);
			if (range.max != 0)
			{
				EXPECT_EQ(smallestNonZero[r], std::max(range.min, 1u));
			}
		}
	}
}

// Biomass is drawn first, then the choice of the second resource, then its
// amount: three draws per corpse.
TEST(CorpseYieldTest, EveryCorpseDrawsThreeNumbers)
{
	for (const CorpseCase& c : kCorpseCases)
	{
		SCOPED_TRACE(c.szKind);
		auto spUnit = c.make();
		SRand(11);
		Rand();
		Rand();
		Rand();
		const int fourth = Rand();
		SRand(11);
		const uint32_t biomassDraw = static_cast<uint32_t>(Rand());
		SRand(11);
		const ResourceAmounts yield = spUnit->GenerateCorpseResources();
		EXPECT_EQ(Rand(), fourth);
		EXPECT_EQ(yield[eResourceBiomass], biomassDraw % (c.ranges[0].max - c.ranges[0].min + 1) + c.ranges[0].min);
	}
}
