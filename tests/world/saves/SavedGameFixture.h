#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tests/units/support/UnitTestWorld.h"
#include "world/rules/OptionsFile.h"
#include "world/rules/SavedWorld.h"

// Points the documents folder at a scratch folder of this process for the
// fixture's lifetime, so saves never touch the user's games.
class CScratchDocuments
{
public:
	CScratchDocuments();
	~CScratchDocuments();
	const std::string& GetFolder() const { return m_strFolder; }

private:
	std::string m_strFolder;
	std::string m_strPrevious;
	bool m_bHadPrevious = false;
};

// A small playable game: a power core and a friendly spawn point on flat
// ground, units of every kind (living and dead, grouped, armed), resources,
// statistics and equipment.
class CSavedGame : public CUnitTestWorld
{
public:
	explicit CSavedGame(uint32_t variant = 0);
	// An empty game to load into, wired the same way.
	static std::unique_ptr<CSavedGame> MakeEmpty();

	// The three files' texts as a save would write them now.
	std::string OptionsText() const;
	std::string MapText() const;
	std::string EntitiesText() const;

	SavedCamera m_Camera{10, 12, 6};

private:
	struct EmptyTag {};
	explicit CSavedGame(EmptyTag);
};

// Saves the game into the slot, and loads the slot into a game (one made
// empty to load into), without a progress observer.
SaveResult Save(const CSavedGame& game, uint32_t slot);
bool Load(CSavedGame& game, uint32_t slot);

// A saved text with one line replaced (line numbers from 1), keeping the
// line's carriage return.
std::string ReplaceLine(const std::string& text, size_t lineNumber, const std::string& replacement);
