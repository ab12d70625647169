/*
 * Owns the registered animations and the running copies started from them, and moves both on once
 * per logic tick. A running copy advances at every AdvanceAll and leaves the table in the tick
 * that finishes it, while a registered animation advances only if MarkDrawn queued it since the
 * last tick. Each table also enters itself in a process-wide list for as long as it lives, which
 * lets an observer be detached from its animations without knowing the table.
 */
#include "engine/KelvraAnimationTable.h"

#include "engine/KelvraLog.h"

#include <algorithm>
#include <vector>

namespace
{
// Every table alive, so an observer can detach itself without knowing which
// engine started its animation.
std::vector<CKelvraAnimationTable*>& LiveTables()
{
	// Built on first use, inside the first table's constructor, so it is ready even for a table
	// with static lifetime and is destroyed after it.
	static std::vector<CKelvraAnimationTable*> tables;
	return tables;
}
}

CKelvraAnimationTable::CKelvraAnimationTable()
{
	LiveTables().push_back(this);
}

CKelvraAnimationTable::~CKelvraAnimationTable()
{
	auto& tables = LiveTables();
	tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

void CKelvraAnimationTable::DetachObserver(const IKelvraAnimationObserver* pObserver)
{
	for (auto& [handle, spAnimation] : m_mapTransientAnimations)
		if (spAnimation->m_pObserver == pObserver)
			spAnimation->m_pObserver = nullptr;
	for (auto& [handle, spAnimation] : m_mapAnimations)
		if (spAnimation->m_pObserver == pObserver)
			spAnimation->m_pObserver = nullptr;
}

void CKelvraAnimationTable::DetachObserverFromAll(const IKelvraAnimationObserver* pObserver)
{
	for (CKelvraAnimationTable* pTable : LiveTables())
		pTable->DetachObserver(pObserver);
}

AnimationRegistration CKelvraAnimationTable::CreateAnimation(bool loop)
{
	AnimationRegistration registration;
	registration.m_uiHandle = m_uiNextAnimationHandle--;
	auto animation = std::make_unique<Animation>();
	animation->m_bOneShot = !loop;
	registration.m_pAnimation = animation.get();
	// Moving the unique_ptr leaves the Animation where it is, so the raw pointer in the
	// registration stays valid while the map holds the entry.
	m_mapAnimations[registration.m_uiHandle] = std::move(animation);
	return registration;
}

uint32_t CKelvraAnimationTable::StartTransientAnimation(uint32_t registeredHandle,
                                                        IKelvraAnimationObserver* pObserver)
{
	const Animation* pSource = FindRegistered(registeredHandle);
	if (!pSource)
		return 0;

	// Handles are handed out in turn, wrapping to the first after the last,
	// but a handle that a running copy still holds is passed over: two copies
	// under one handle would leave one observer never told.
	constexpr uint32_t kRangeSize = kTransientHandleLimit - kFirstTransientHandle;
	uint32_t handle = 0;
	for (uint32_t tries = 0; tries < kRangeSize; ++tries)
	{
		// After 19999 has been tried the counter stands at 20000, so the next try starts again at
		// 10000.
		if (m_uiNextTransientHandle >= kTransientHandleLimit || m_uiNextTransientHandle < kFirstTransientHandle)
			m_uiNextTransientHandle = kFirstTransientHandle;
		const uint32_t candidate = m_uiNextTransientHandle++;
		if (m_mapTransientAnimations.find(candidate) == m_mapTransientAnimations.end())
		{
			handle = candidate;
			break;
		}
	}
	if (handle == 0)
	{
		CKelvraLog::GetInstance()->Error(
		    "StartTransientAnimation failed because every running animation handle is in use");
		return 0;
	}

	// Only these settings come from the source; its observer and its playing position are not
	// taken over.
	auto copy = std::make_unique<Animation>();
	copy->m_bOneShot = pSource->m_bOneShot;
	copy->m_uiTicksPerFrame = pSource->m_uiTicksPerFrame;
	copy->m_vecFrames = pSource->m_vecFrames;
	copy->m_pObserver = pObserver;
	copy->m_uiHandle = handle;
	m_mapTransientAnimations[handle] = std::move(copy);
	return handle;
}

Animation* CKelvraAnimationTable::FindRegistered(uint32_t handle)
{
	const auto found = m_mapAnimations.find(handle);
	return found == m_mapAnimations.end() ? nullptr : found->second.get();
}

const Animation* CKelvraAnimationTable::FindTransient(uint32_t handle) const
{
	const auto found = m_mapTransientAnimations.find(handle);
	return found == m_mapTransientAnimations.end() ? nullptr : found->second.get();
}

void CKelvraAnimationTable::MarkDrawn(Animation* pAnimation)
{
	if (pAnimation)
		m_setAnimationsToAdvance.insert(pAnimation);
}

void CKelvraAnimationTable::AdvanceAll()
{
	for (Animation* pAnimation : m_setAnimationsToAdvance)
		AdvanceAnimation(*pAnimation);
	// Emptied every tick, so a registered animation that is not drawn again stands still on its
	// current frame.
	m_setAnimationsToAdvance.clear();

	// Observers may start new copies while the copies advance; those start
	// playing at the next tick.
	std::vector<uint32_t> handles;
	handles.reserve(m_mapTransientAnimations.size());
	for (const auto& entry : m_mapTransientAnimations)
		handles.push_back(entry.first);
	for (const uint32_t handle : handles)
	{
		const auto found = m_mapTransientAnimations.find(handle);
		if (found == m_mapTransientAnimations.end())
			continue;
		// The entry stays in the map during this call, so a copy started by the observer cannot be
		// given the same handle. Adding entries to a std::map leaves found valid for the erase
		// below.
		AdvanceAnimation(*found->second);
		if (found->second->m_bFinished)
			m_mapTransientAnimations.erase(found);
	}
}
