/*
 * Checks the animation table from handle to handle: registered animations are the templates,
 * transient ones are running copies started from them. The tests set up templates through
 * Register, drive time with AdvanceAll or AdvanceAnimation, and read the outcome from frame
 * indices, lookups, counts and a recording observer. Transient copies advance in each AdvanceAll,
 * while registered animations need a MarkDrawn before it. No display is involved, so each tick is
 * an explicit call.
 */
#include "engine/KelvraAnimationTable.h"

#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Keeps the completed handles in the order they were reported. The optional callback runs inside
// the notification, which lets a test call back into the table while it is still advancing.
class RecordingObserver : public IKelvraAnimationObserver
{
public:
	void AnimationComplete(uint32_t animationHandle) override
	{
		m_vecCompleted.push_back(animationHandle);
		if (m_fnOnComplete)
			m_fnOnComplete(animationHandle);
	}

	std::vector<uint32_t> m_vecCompleted;
	std::function<void(uint32_t)> m_fnOnComplete;
};

// Fills in the animation through the pointer that CreateAnimation returns and passes on only the
// handle. With loop false the animation is a one-shot.
uint32_t Register(CKelvraAnimationTable& table, bool loop, std::vector<uint32_t> frames, uint32_t ticksPerFrame)
{
	const AnimationRegistration registration = table.CreateAnimation(loop);
	registration.m_pAnimation->m_vecFrames = std::move(frames);
	registration.m_pAnimation->m_uiTicksPerFrame = ticksPerFrame;
	return registration.m_uiHandle;
}
}

// The first handle is the largest 32-bit value and the next is one less. The animation's own
// handle field stays 0 for a registered entry; a running copy carries its handle there.
TEST(AnimationHandles, RegisteredHandlesCountDownFromTheTop)
{
	CKelvraAnimationTable table;
	const AnimationRegistration first = table.CreateAnimation(true);
	const AnimationRegistration second = table.CreateAnimation(false);
	EXPECT_EQ(first.m_uiHandle, 0xFFFFFFFFu);
	EXPECT_EQ(second.m_uiHandle, 0xFFFFFFFEu);
	EXPECT_FALSE(first.m_pAnimation->m_bOneShot);
	EXPECT_TRUE(second.m_pAnimation->m_bOneShot);
	EXPECT_EQ(first.m_pAnimation->m_uiHandle, 0u);
	EXPECT_EQ(table.FindRegistered(0xFFFFFFFEu), second.m_pAnimation);
}

struct HandleRangeCase
{
	uint32_t m_uiHandle;
	bool m_bRegistered;
	bool m_bTransient;
};

class AnimationHandleRangeTest : public ::testing::TestWithParam<HandleRangeCase>
{
};

// Running copies own 10000 to 19999 and registered animations own 65535 and up. The cases sit on
// both sides of each border; values in the gaps, 0 among them, belong to neither kind, which
// leaves 0 free to mean failure.
TEST_P(AnimationHandleRangeTest, ValuesTellTheKindsApart)
{
	EXPECT_EQ(CKelvraAnimationTable::IsRegisteredHandle(GetParam().m_uiHandle), GetParam().m_bRegistered);
	EXPECT_EQ(CKelvraAnimationTable::IsTransientHandle(GetParam().m_uiHandle), GetParam().m_bTransient);
}

INSTANTIATE_TEST_SUITE_P(Ranges, AnimationHandleRangeTest,
                         ::testing::Values(HandleRangeCase {0, false, false}, HandleRangeCase {1, false, false},
                                           HandleRangeCase {9999, false, false}, HandleRangeCase {10000, false, true},
                                           HandleRangeCase {19999, false, true}, HandleRangeCase {20000, false, false},
                                           HandleRangeCase {65534, false, false}, HandleRangeCase {65535, true, false},
                                           HandleRangeCase {0xFFFFFFFF, true, false}),
                         [](const ::testing::TestParamInfo<HandleRangeCase>& info) {
	                         return "Handle" + std::to_string(info.param.m_uiHandle);
                         });

// The current frame is an index into the list, not one of its values. At two ticks per frame the
// index after n advances is n / 2 modulo 3: the first advance still shows 0, the second moves to 1
// and the sixth wraps back to 0.
TEST(AnimationAdvance, LoopingAnimationCyclesThroughItsFrames)
{
	Animation animation;
	animation.m_vecFrames = {1, 2, 3};
	animation.m_uiTicksPerFrame = 2;
	std::vector<uint32_t> frames;
	for (int i = 0; i < 8; ++i)
	{
		AdvanceAnimation(animation);
		frames.push_back(animation.m_uiCurrentFrame);
	}
	EXPECT_EQ(frames, (std::vector<uint32_t> {0, 1, 1, 2, 2, 0, 0, 1}));
	EXPECT_FALSE(animation.m_bFinished);
}

TEST(AnimationAdvance, ZeroTicksPerFrameStaysOnTheFirstFrame)
{
	Animation animation;
	animation.m_vecFrames = {1, 2};
	for (int i = 0; i < 5; ++i)
		AdvanceAnimation(animation);
	EXPECT_EQ(animation.m_uiCurrentFrame, 0u);
}

// A one-shot at one tick per frame would be the quickest to finish, yet with an empty list it
// neither finishes nor moves its index.
TEST(AnimationAdvance, AnimationWithoutFramesDoesNotMove)
{
	Animation animation;
	animation.m_bOneShot = true;
	animation.m_uiTicksPerFrame = 1;
	AdvanceAnimation(animation);
	EXPECT_FALSE(animation.m_bFinished);
	EXPECT_EQ(animation.m_uiCurrentFrame, 0u);
}

// Three frames of two ticks last six advances. After five the copy must still be there and silent;
// the sixth both notifies the observer and removes the copy before AdvanceAll returns.
TEST(TransientAnimations, OneShotCopyTellsItsObserverAndIsRemoved)
{
	CKelvraAnimationTable table;
	const uint32_t registered = Register(table, false, {4, 5, 6}, 2);
	RecordingObserver observer;
	const uint32_t handle = table.StartTransientAnimation(registered, &observer);
	ASSERT_EQ(handle, 10000u);
	ASSERT_NE(table.FindTransient(handle), nullptr);
	EXPECT_EQ(table.FindTransient(handle)->m_uiHandle, handle);

	for (int tick = 1; tick <= 5; ++tick)
	{
		table.AdvanceAll();
		EXPECT_TRUE(observer.m_vecCompleted.empty()) << "tick " << tick;
		ASSERT_NE(table.FindTransient(handle), nullptr);
	}
	table.AdvanceAll();
	EXPECT_EQ(observer.m_vecCompleted, (std::vector<uint32_t> {handle}));
	EXPECT_EQ(table.FindTransient(handle), nullptr);
	// The registered animation itself is untouched.
	EXPECT_EQ(table.FindRegistered(registered)->m_uiCurrentFrame, 0u);
}

TEST(TransientAnimations, SingleFrameCopyCompletesOnItsFirstAdvance)
{
	CKelvraAnimationTable table;
	RecordingObserver observer;
	const uint32_t handle = table.StartTransientAnimation(Register(table, false, {7}, 1), &observer);
	table.AdvanceAll();
	EXPECT_EQ(observer.m_vecCompleted, (std::vector<uint32_t> {handle}));
	EXPECT_EQ(table.GetTransientCount(), 0u);
}

TEST(TransientAnimations, CopyWithoutObserverFinishesQuietly)
{
	CKelvraAnimationTable table;
	table.StartTransientAnimation(Register(table, false, {7}, 1), nullptr);
	table.AdvanceAll();
	EXPECT_EQ(table.GetTransientCount(), 0u);
}

// The handle lies in the registered range, but this table has registered nothing, so the lookup
// fails and 0 comes back.
TEST(TransientAnimations, UnknownRegisteredHandleStartsNothing)
{
	CKelvraAnimationTable table;
	EXPECT_EQ(table.StartTransientAnimation(0xFFFFFFFF, nullptr), 0u);
	EXPECT_EQ(table.GetTransientCount(), 0u);
}

// With two frames of one tick, the first copy completes in the second AdvanceAll, and the observer
// starts its successor during that same pass. Had the pass advanced the successor as well, its
// index would already be 1 instead of 0.
TEST(TransientAnimations, ObserverMayStartANewCopyWhichPlaysFromTheNextTick)
{
	CKelvraAnimationTable table;
	const uint32_t registered = Register(table, false, {7, 8}, 1);
	RecordingObserver observer;
	uint32_t restarted = 0;
	observer.m_fnOnComplete = [&](uint32_t) {
		// Limits the callback to one restart, so a later completion would not start yet another
		// copy.
		if (restarted == 0)
			restarted = table.StartTransientAnimation(registered, &observer);
	};
	const uint32_t first = table.StartTransientAnimation(registered, &observer);
	table.AdvanceAll();
	table.AdvanceAll();
	ASSERT_EQ(observer.m_vecCompleted, (std::vector<uint32_t> {first}));
	ASSERT_NE(restarted, 0u);
	ASSERT_NE(table.FindTransient(restarted), nullptr);
	EXPECT_EQ(table.FindTransient(restarted)->m_uiCurrentFrame, 0u);
}

// The loop uses up 10000 to 19999 in order. One advance then finishes all the single-frame copies,
// so the first handle is free again when the count wraps round to it.
TEST(TransientAnimations, HandlesWrapToTheFirstAfterTheLast)
{
	CKelvraAnimationTable table;
	const uint32_t registered = Register(table, false, {7}, 1);
	for (uint32_t i = 0; i < 10000; ++i)
		ASSERT_EQ(table.StartTransientAnimation(registered, nullptr), 10000u + i);
	table.AdvanceAll();
	ASSERT_EQ(table.GetTransientCount(), 0u);
	// The 10,001st copy since the start gets the first handle again.
	EXPECT_EQ(table.StartTransientAnimation(registered, nullptr), 10000u);
}

// Fills the whole range with looping copies except for a one-shot at 10001, whose handle is the
// only one freed by the advance. The next request wraps to 10000, finds it held and moves on to
// 10001. Handing out 10000 instead would put two copies under one handle.
TEST(TransientAnimations, HandleStillHeldIsPassedOver)
{
	CKelvraAnimationTable table;
	const uint32_t looping = Register(table, true, {7}, 1);
	const uint32_t oneShot = Register(table, false, {7}, 1);
	RecordingObserver keeper;
	ASSERT_EQ(table.StartTransientAnimation(looping, &keeper), 10000u);
	ASSERT_EQ(table.StartTransientAnimation(oneShot, nullptr), 10001u);
	for (uint32_t handle = 10002; handle < 20000; ++handle)
		ASSERT_EQ(table.StartTransientAnimation(looping, nullptr), handle);
	table.AdvanceAll(); // frees 10001 only

	RecordingObserver newcomer;
	const uint32_t handle = table.StartTransientAnimation(oneShot, &newcomer);
	EXPECT_EQ(handle, 10001u);
	table.AdvanceAll();
	EXPECT_EQ(newcomer.m_vecCompleted, (std::vector<uint32_t> {10001u}));
	// The looping copy that holds 10000 is still the one under that handle.
	ASSERT_NE(table.FindTransient(10000), nullptr);
	EXPECT_FALSE(table.FindTransient(10000)->m_bOneShot);
}

// Looping copies do not finish, so the range stays full. The 10,001st request must give up with 0
// and a log line instead of searching forever, and must leave the count as it was.
TEST(TransientAnimations, NothingStartsWhenEveryHandleIsInUse)
{
	CKelvraAnimationTable table;
	const uint32_t looping = Register(table, true, {7}, 1);
	for (uint32_t i = 0; i < 10000; ++i)
		ASSERT_NE(table.StartTransientAnimation(looping, nullptr), 0u);
	RecordingObserver observer;
	EXPECT_EQ(table.StartTransientAnimation(looping, &observer), 0u);
	EXPECT_EQ(table.GetTransientCount(), 10000u);
	EXPECT_NE(ReadLogText().find("StartTransientAnimation failed because every running animation handle is in use"),
	          std::string::npos);
}

// A draw mark is good for one tick: several marks before the same advance count once, and the
// advance uses them up. That is why the second tick leaves the index at 1.
TEST(RegisteredAnimations, AdvanceOnlyInTicksBeforeWhichTheyWereDrawn)
{
	CKelvraAnimationTable table;
	const uint32_t handle = Register(table, true, {1, 2, 3, 4}, 1);
	Animation* pAnimation = table.FindRegistered(handle);

	table.MarkDrawn(pAnimation);
	table.MarkDrawn(pAnimation);
	table.MarkDrawn(pAnimation);
	table.AdvanceAll(); // tick 1: drawn three times, advances once
	EXPECT_EQ(pAnimation->m_uiCurrentFrame, 1u);
	table.AdvanceAll(); // tick 2: not drawn
	EXPECT_EQ(pAnimation->m_uiCurrentFrame, 1u);
	table.MarkDrawn(pAnimation);
	table.AdvanceAll(); // tick 3
	EXPECT_EQ(pAnimation->m_uiCurrentFrame, 2u);
}

// Two frames of one tick finish on the second advance; the other three must not push the index
// past 1. Unlike a running copy, a finished registered animation stays in the table.
TEST(RegisteredAnimations, FinishedOneShotStaysOnItsLastFrame)
{
	CKelvraAnimationTable table;
	Animation* pAnimation = table.FindRegistered(Register(table, false, {1, 2}, 1));
	for (int i = 0; i < 5; ++i)
	{
		table.MarkDrawn(pAnimation);
		table.AdvanceAll();
	}
	EXPECT_TRUE(pAnimation->m_bFinished);
	EXPECT_EQ(pAnimation->m_uiCurrentFrame, 1u);
	EXPECT_EQ(table.GetRegisteredCount(), 1u);
}
