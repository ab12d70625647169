/*
 * Drives the engine's event loop without a window, timers or a real clock. A test queues events in
 * the fake host, and Drain hands them to RunPass one at a time. The loop answers through the host
 * and the callbacks, which both write to one journal, so its order shows how calls to the two
 * interleave. Ticks and frames run only in a pass that finds the queue empty, which is why the
 * order of queued events and the number still waiting decide most of the results.
 */
#include "engine/KelvraEventLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;

class RecordingCallbacks : public IKelvraCallbacks
{
public:
	explicit RecordingCallbacks(Journal& journal) : m_journal(journal) {}

	void Initialise(CKelvraEngine*, uint32_t, uint32_t) override { m_journal.push_back("Initialise"); }
	void Update() override
	{
		m_journal.push_back("Update");
		// Runs inside the tick, after the entry is written, so a test can queue an event or move
		// the clock while Update is under way.
		if (m_fnOnUpdate)
			m_fnOnUpdate();
	}
	void Render(CKelvraEngine*) override { m_journal.push_back("Render"); }
	void KeyDown(int key, bool held) override
	{
		m_journal.push_back("KeyDown " + std::to_string(key) + (held ? " held" : ""));
	}
	void KeyUp(int key) override { m_journal.push_back("KeyUp " + std::to_string(key)); }
	void MouseMove(int x, int y, int z, bool inDisplay) override
	{
		m_journal.push_back("MouseMove " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) +
		                    (inDisplay ? " in" : " out"));
	}
	void MouseDown(bool left, bool right) override
	{
		m_journal.push_back(std::string("MouseDown ") + (left ? "L" : "-") + (right ? "R" : "-"));
	}
	void MouseUp(bool left, bool right) override
	{
		m_journal.push_back(std::string("MouseUp ") + (left ? "L" : "-") + (right ? "R" : "-"));
	}
	void OnFatalError() override { m_journal.push_back("OnFatalError"); }
	void Close() override { m_journal.push_back("Close"); }
	void OnMusicFinished() override { m_journal.push_back("OnMusicFinished"); }
	void OnMusicFadedOut() override { m_journal.push_back("OnMusicFadedOut"); }

	std::function<void()> m_fnOnUpdate;

private:
	Journal& m_journal;
};

// An event queue by hand: the test fills it, the loop drains it one event per
// pass, and the clock moves only when the test says so.
class FakeHost : public IKelvraLoopHost
{
public:
	explicit FakeHost(Journal& journal) : m_journal(journal) {}

	bool IsEventQueueEmpty() override { return m_dqQueue.empty(); }
	double GetTime() override { return m_dNow; }
	void RecordTickDuration(double seconds) override
	{
		m_vecTickDurations.push_back(seconds);
		m_journal.push_back("RecordTick");
	}
	void AdvanceAnimations() override { m_journal.push_back("Animations"); }
	void StepMusicFade() override { m_journal.push_back("MusicFade"); }
	void RenderFrame() override
	{
		m_journal.push_back("Frame");
		// A rendered frame leaves "Frame" and then "Render". Without callbacks set it leaves
		// "Frame" alone. The engine pointer is null, as the recorder ignores it.
		if (m_pCallbacks)
			m_pCallbacks->Render(nullptr);
	}
	void StopMusic() override { m_journal.push_back("StopMusic"); }

	std::deque<KelvraLoopEvent> m_dqQueue;
	double m_dNow = 0.0;
	std::vector<double> m_vecTickDurations;
	IKelvraCallbacks* m_pCallbacks = nullptr;

private:
	Journal& m_journal;
};

KelvraLoopEvent Event(EKelvraLoopEvent type)
{
	// The fields not set here keep the defaults of KelvraLoopEvent, and some tests count on them.
	KelvraLoopEvent event;
	event.m_eType = type;
	return event;
}

KelvraLoopEvent Key(EKelvraLoopEvent type, int key)
{
	KelvraLoopEvent event = Event(type);
	event.m_iKeyCode = key;
	return event;
}

KelvraLoopEvent Button(EKelvraLoopEvent type, unsigned button)
{
	KelvraLoopEvent event = Event(type);
	event.m_uiButton = button;
	return event;
}

class EventLoopTest : public ::testing::Test
{
protected:
	EventLoopTest() : m_callbacks(m_journal), m_host(m_journal), m_loop(m_host, m_callbacks)
	{
		m_host.m_pCallbacks = &m_callbacks;
	}

	void Queue(std::initializer_list<KelvraLoopEvent> events)
	{
		m_host.m_dqQueue.insert(m_host.m_dqQueue.end(), events.begin(), events.end());
	}

	// As the real loop: wait for one event, then handle it and what is due.
	void Drain()
	{
		while (!m_host.m_dqQueue.empty())
		{
			const KelvraLoopEvent event = m_host.m_dqQueue.front();
			// The event leaves the queue before the pass, so the loop sees only what is still
			// waiting. For the last event it finds the queue empty and does the work that is due.
			m_host.m_dqQueue.pop_front();
			m_loop.RunPass(event);
		}
	}

	size_t Count(const std::string& entry) const
	{
		return static_cast<size_t>(std::count(m_journal.begin(), m_journal.end(), entry));
	}

	// Declared in order of need: the callbacks and the host keep references to the journal, and
	// the loop is built from both of them. Members are destroyed in reverse, so the loop goes
	// first.
	Journal m_journal;
	RecordingCallbacks m_callbacks;
	FakeHost m_host;
	CKelvraEventLoop m_loop;
};
}

TEST_F(EventLoopTest, TimerEventsThatPileUpMergeIntoOneTick)
{
	// The first nine passes still find events waiting and only leave a tick pending. The tenth
	// finds the queue empty and runs the one tick.
	for (int i = 0; i < 10; ++i)
		Queue({Event(eLoopEventLogicTimer)});
	Drain();
	EXPECT_EQ(Count("Update"), 1u);
}

TEST_F(EventLoopTest, FramesThatPileUpMergeIntoOneFrame)
{
	Queue({Event(eLoopEventRenderTimer), Event(eLoopEventRenderTimer), Event(eLoopEventRenderTimer)});
	Drain();
	EXPECT_EQ(Count("Render"), 1u);
}

TEST_F(EventLoopTest, TickRunsBeforeTheFrameOfTheSamePass)
{
	// The frame is asked for first, yet the tick goes first: both are pending by the time the
	// second pass finds the queue empty.
	Queue({Event(eLoopEventRenderTimer), Event(eLoopEventLogicTimer)});
	Drain();
	EXPECT_EQ(m_journal, (Journal {"Update", "RecordTick", "Animations", "MusicFade", "Frame", "Render"}));
}

TEST_F(EventLoopTest, NothingRunsWhileEventsWait)
{
	// The first pass takes the logic timer while two events wait, so it runs nothing and marks the
	// tick as pending. Drain then delivers the key before the tick and the frame.
	Queue({Event(eLoopEventLogicTimer), Event(eLoopEventRenderTimer), Key(eLoopEventKeyDown, 30)});
	const KelvraLoopEvent first = m_host.m_dqQueue.front();
	m_host.m_dqQueue.pop_front();
	m_loop.RunPass(first);
	EXPECT_TRUE(m_journal.empty());
	EXPECT_TRUE(m_loop.IsTickPending());
	Drain();
	EXPECT_EQ(m_journal.front(), "KeyDown 30");
	EXPECT_EQ(Count("Update"), 1u);
	EXPECT_EQ(Count("Render"), 1u);
	EXPECT_FALSE(m_loop.IsTickPending());
	EXPECT_FALSE(m_loop.IsRenderPending());
}

TEST_F(EventLoopTest, QueueIsAskedAgainAfterTheTick)
{
	// An event that arrives while the tick runs holds the frame back until it
	// has been handled.
	m_callbacks.m_fnOnUpdate = [this] { m_host.m_dqQueue.push_back(Button(eLoopEventMouseButtonDown, 1)); };
	// Pass one takes the render timer and leaves it pending, as the logic timer still waits. Pass
	// two runs Update, which queues a button press, so the frame is held back. Drain handles the
	// press in a third pass and then renders.
	Queue({Event(eLoopEventRenderTimer), Event(eLoopEventLogicTimer)});
	const KelvraLoopEvent first = m_host.m_dqQueue.front();
	m_host.m_dqQueue.pop_front();
	m_loop.RunPass(first);
	const KelvraLoopEvent second = m_host.m_dqQueue.front();
	m_host.m_dqQueue.pop_front();
	m_loop.RunPass(second);
	EXPECT_EQ(Count("Update"), 1u);
	EXPECT_EQ(Count("Render"), 0u);
	m_callbacks.m_fnOnUpdate = nullptr;
	Drain();
	EXPECT_EQ(Count("Render"), 1u);
	EXPECT_EQ(m_journal.back(), "Render");
}

TEST_F(EventLoopTest, HeldKeysRepeatAfterUpdateInAscendingOrderEveryTick)
{
	// Pressed as 50 then 7, repeated as 7 then 50: the repeats go by key code, not by order of
	// pressing. Of the four ticks, two repeat both keys, the third only 50 because 7 was released,
	// and the last none.
	Queue({Key(eLoopEventKeyDown, 50), Key(eLoopEventKeyDown, 7), Event(eLoopEventLogicTimer)});
	Drain();
	Queue({Event(eLoopEventLogicTimer)});
	Drain();
	Queue({Key(eLoopEventKeyUp, 7), Event(eLoopEventLogicTimer)});
	Drain();
	Queue({Key(eLoopEventKeyUp, 50), Event(eLoopEventLogicTimer)});
	Drain();
	EXPECT_EQ(m_journal, (Journal {"KeyDown 50",      "KeyDown 7",       "Update",      "KeyDown 7 held",
	                               "KeyDown 50 held", "RecordTick",      "Animations",  "MusicFade",
	                               "Update",          "KeyDown 7 held",  "KeyDown 50 held", "RecordTick",
	                               "Animations",      "MusicFade",       "KeyUp 7",     "Update",
	                               "KeyDown 50 held", "RecordTick",      "Animations",  "MusicFade",
	                               "KeyUp 50",        "Update",          "RecordTick",  "Animations",
	                               "MusicFade"}));
}

TEST_F(EventLoopTest, KeyPressedJustBeforeATickRepeatsInTheSamePass)
{
	// The tick is asked for before the key goes down, but it waits for the queue to empty. By then
	// key 3 is held, so it repeats straight after its first KeyDown.
	Queue({Event(eLoopEventLogicTimer), Key(eLoopEventKeyDown, 3)});
	Drain();
	EXPECT_EQ(m_journal[0], "KeyDown 3");
	EXPECT_EQ(m_journal[1], "Update");
	EXPECT_EQ(m_journal[2], "KeyDown 3 held");
}

TEST_F(EventLoopTest, KeyUpOfAKeyNotHeldStillReachesTheReceiver)
{
	// The release is passed on although no press came before it, and the set of held keys stays
	// empty.
	Queue({Key(eLoopEventKeyUp, 12)});
	Drain();
	EXPECT_EQ(m_journal, (Journal {"KeyUp 12"}));
	EXPECT_TRUE(m_loop.GetHeldKeys().empty());
}

TEST_F(EventLoopTest, MouseButtonsOneAndTwoOnly)
{
	// Button 1 is left and 2 is right. The press of 3 and the release of 4 leave nothing in the
	// journal.
	Queue({Button(eLoopEventMouseButtonDown, 1), Button(eLoopEventMouseButtonDown, 2),
	       Button(eLoopEventMouseButtonDown, 3), Button(eLoopEventMouseButtonUp, 1), Button(eLoopEventMouseButtonUp, 2),
	       Button(eLoopEventMouseButtonUp, 4)});
	Drain();
	EXPECT_EQ(m_journal, (Journal {"MouseDown L-", "MouseDown -R", "MouseUp L-", "MouseUp -R"}));
}

TEST_F(EventLoopTest, MouseMovesCarryTheirPositionAndWhetherInTheDisplay)
{
	// m_bInDisplay isn't set here, so the expected " in" also rests on its default being true.
	KelvraLoopEvent move = Event(eLoopEventMouseMove);
	move.m_iX = 10;
	move.m_iY = 20;
	move.m_iZ = -2;
	KelvraLoopEvent leave = move;
	leave.m_bInDisplay = false;
	Queue({move, leave});
	Drain();
	EXPECT_EQ(m_journal, (Journal {"MouseMove 10 20 -2 in", "MouseMove 10 20 -2 out"}));
}

TEST_F(EventLoopTest, DisplayCloseCallsClose)
{
	Queue({Event(eLoopEventDisplayClose), Event(eLoopEventIgnored)});
	Drain();
	EXPECT_EQ(m_journal, (Journal {"Close"}));
}

TEST_F(EventLoopTest, FinishedMusicIsStoppedBeforeTheReceiverHears)
{
	// The order matters: a receiver that starts new music in OnMusicFinished would have it stopped
	// again if StopMusic came second.
	Queue({Event(eLoopEventMusicFinished)});
	Drain();
	EXPECT_EQ(m_journal, (Journal {"StopMusic", "OnMusicFinished"}));
}

TEST_F(EventLoopTest, TickDurationIsThatOfUpdateAlone)
{
	// The clock moves from 5.0 to 5.25 only within Update, so the duration must be the difference,
	// 0.25, and not a time of day.
	m_host.m_dNow = 5.0;
	m_callbacks.m_fnOnUpdate = [this] { m_host.m_dNow += 0.25; };
	Queue({Event(eLoopEventLogicTimer)});
	Drain();
	ASSERT_EQ(m_host.m_vecTickDurations.size(), 1u);
	EXPECT_DOUBLE_EQ(m_host.m_vecTickDurations[0], 0.25);
}
