// The world renderer's frame: the default generated world (fixed seed) with
// 500 units spread over the view, drawn onto an off-screen bitmap of each
// display size. Reports the time of DrawWorld itself, the time until the
// drawing has reached the pixels, and the drawing calls of a frame.
//
//   view-bench [--smoke] [--frames N] [--units N] [--save FOLDER] [--plain]
//
// --plain draws every image at once from its own bitmap, as the engine's own
// calls do, off the target too.
//
// Without a display it says so and measures nothing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include "CountingCanvas.h"
#include "engine/KelvraEngine.h"
#include "tools/bench/units/BenchTiming.h"
#include "view/IsometricView.h"
#include "view/resources/GameResources.h"
#include "tests/engine/IdleReceiver.h"

namespace
{
struct Options
{
	bool bSmoke = false;
	uint32_t uiFrames = 200;
	uint32_t uiUnits = 500;
	std::string strSaveFolder;
	bool bPlain = false;
};

struct DisplaySize
{
	uint32_t uiWidth;
	uint32_t uiHeight;
};

class CNoGameState : public IGameStateCallback
{
public:
	void StartGame(bool, uint32_t, bool, uint32_t) override {}
	void ChangeGameState(EGameState, bool) override { m_bLeft = true; }
	void QuitGame() override {}
	bool m_bLeft = false;
};

class CBenchView : public CIsometricView
{
public:
	using CIsometricView::CIsometricView;
	using CIsometricView::DrawWorld;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
	for (int i = 1; i < argc; ++i)
	{
		const std::string arg = argv[i];
		if (arg == "--smoke")
		{
			options.bSmoke = true;
			options.uiFrames = 3;
		}
		else if (arg == "--frames" && i + 1 < argc)
			options.uiFrames = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
		else if (arg == "--units" && i + 1 < argc)
			options.uiUnits = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
		else if (arg == "--save" && i + 1 < argc)
			options.strSaveFolder = argv[++i];
		else if (arg == "--plain")
			options.bPlain = true;
		else
		{
			std::fprintf(stderr, "usage: view-bench [--smoke] [--frames N] [--units N] [--save FOLDER] [--plain]\n");
			return false;
		}
	}
	return true;
}

void PanUntilStill(CIsometricView& view)
{
	for (int step = 0; step < 10000 && view.IsPanning(); ++step)
		view.UpdateCameraPan();
}

// The power core in the middle of the view, the view layer just above it.
void CentreOnCore(CIsometricView& view)
{
	const EntityPos core = view.GetGameLogic().GetPlayerPowerCorePos();
	view.CentreViewOnPosition(EntityPos(core.x, core.y, core.z - 1));
	PanUntilStill(view);
}

// Alien workers and human troopers, one in turn, on every free surface cell
// of the view from its first cell on, until there are enough.
uint32_t SpreadUnits(CIsometricView& view, uint32_t wanted)
{
	CWorldMap& map = view.GetWorldMap();
	CEntityManager& units = view.GetEntityManager();
	uint32_t spawned = 0;
	const uint32_t layer = view.GetViewLayer();
	for (uint32_t row = view.GetViewRow(); row < view.GetViewRow() + view.GetVisibleRows() && spawned < wanted; ++row)
	{
		for (uint32_t column = view.GetViewColumn();
		     column < view.GetViewColumn() + view.GetVisibleColumns() && spawned < wanted; ++column)
		{
			const uint32_t level = map.GetTopSolidLevel(layer > 0 ? layer - 1 : 0, column, row, true);
			if (level == 0)
				continue;
			const bool bPlaced = (spawned % 2) == 0 ? units.SpawnAlienWorker(column, row, level)
			                                        : units.SpawnHumanTrooper(EntityPos(column, row, level));
			if (bPlaced)
				++spawned;
		}
	}
	// A selection, so that markers and bars are drawn too.
	for (const auto& spUnit : units.GetPlayerEntities())
		if (view.GetSelection().GetCount() < CSelectedGroupCollection::kMaxUnits)
			view.GetSelection().AddUnit(spUnit);
	return spawned;
}

// The pixels in which two bitmaps of one size differ.
uint64_t CountDifferentPixels(ALLEGRO_BITMAP* pFirst, ALLEGRO_BITMAP* pSecond)
{
	const int width = al_get_bitmap_width(pFirst);
	const int height = al_get_bitmap_height(pFirst);
	ALLEGRO_LOCKED_REGION* pA = al_lock_bitmap(pFirst, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
	ALLEGRO_LOCKED_REGION* pB = al_lock_bitmap(pSecond, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
	uint64_t different = 0;
	if (pA != nullptr && pB != nullptr)
	{
		for (int y = 0; y < height; ++y)
		{
			const auto* pRowA = static_cast<const uint32_t*>(static_cast<const void*>(static_cast<const char*>(pA->data) + y * pA->pitch));
			const auto* pRowB = static_cast<const uint32_t*>(static_cast<const void*>(static_cast<const char*>(pB->data) + y * pB->pitch));
			for (int x = 0; x < width; ++x)
				different += pRowA[x] != pRowB[x] ? 1 : 0;
		}
	}
	if (pA != nullptr)
		al_unlock_bitmap(pFirst);
	if (pB != nullptr)
		al_unlock_bitmap(pSecond);
	return different;
}

// One frame drawn plainly and one with the canvas's batches, copies and
// leaving out of off-target images: these must change no pixel.
void CompareWithPlainDrawing(CBenchView& view, CEngineWorldCanvas& canvas, ALLEGRO_BITMAP* pTarget)
{
	ALLEGRO_BITMAP* pPlain = al_create_bitmap(al_get_bitmap_width(pTarget), al_get_bitmap_height(pTarget));
	if (pPlain == nullptr)
		return;
	view.SetWorldCanvas(&canvas);
	for (ALLEGRO_BITMAP* pBitmap : {pTarget, pPlain})
	{
		canvas.SetPlainDrawing(pBitmap == pPlain);
		al_set_target_bitmap(pBitmap);
		al_clear_to_color(al_map_rgb(0, 0, 0));
		view.DrawWorld();
	}
	const uint64_t different = CountDifferentPixels(pTarget, pPlain);
	std::printf("  the plainly drawn frame differs in %llu pixels\n",
	            static_cast<unsigned long long>(different));
	al_set_target_bitmap(pTarget);
	al_destroy_bitmap(pPlain);
}

// Waits until the drawing has reached the bitmap's pixels.
void WaitForPixels(ALLEGRO_BITMAP* pTarget)
{
	if (al_lock_bitmap_region(pTarget, 0, 0, 1, 1, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY) != nullptr)
		al_unlock_bitmap(pTarget);
}

void MeasureSize(CKelvraEngine& engine, CBenchView& view, const DisplaySize& size, const Options& options)
{
	view.Initialise(&engine, size.uiWidth, size.uiHeight);
	CentreOnCore(view);
	ALLEGRO_BITMAP* pTarget = al_create_bitmap(static_cast<int>(size.uiWidth), static_cast<int>(size.uiHeight));
	if (pTarget == nullptr)
	{
		std::printf("%ux%u: no bitmap of that size\n", size.uiWidth, size.uiHeight);
		return;
	}
	al_set_target_bitmap(pTarget);
	CEngineWorldCanvas engineCanvas;
	engineCanvas.SetEngine(&engine);
	engineCanvas.SetPlainDrawing(options.bPlain);
	CCountingCanvas counter(&engineCanvas);
	CCountingCanvas walker(nullptr);
	CompareWithPlainDrawing(view, engineCanvas, pTarget);
	engineCanvas.SetPlainDrawing(options.bPlain);

	// The walk over the world alone, every call counted and none drawn.
	CTimingSeries walkTimes;
	view.SetWorldCanvas(&walker);
	for (uint32_t frame = 0; frame < options.uiFrames; ++frame)
	{
		const CStopwatch watch;
		view.DrawWorld();
		walkTimes.Add(watch.GetMicroseconds());
	}

	view.SetWorldCanvas(&counter);
	CTimingSeries drawTimes;
	CTimingSeries frameTimes;
	uint64_t calls = 0;
	const uint32_t warmUp = options.bSmoke ? 1 : 10;
	for (uint32_t frame = 0; frame < warmUp + options.uiFrames; ++frame)
	{
		counter.m_uiCalls = 0;
		al_clear_to_color(al_map_rgb(0, 0, 0));
		WaitForPixels(pTarget);
		const CStopwatch watch;
		view.DrawWorld();
		const double drawn = watch.GetMicroseconds();
		WaitForPixels(pTarget);
		const double done = watch.GetMicroseconds();
		if (frame >= warmUp)
		{
			drawTimes.Add(drawn);
			frameTimes.Add(done);
			calls += counter.m_uiCalls;
		}
		engine.AdvanceAnimations();
	}
	std::printf("%ux%u (view %ux%u cells from (%u, %u), layer %u):\n", size.uiWidth, size.uiHeight,
	            view.GetVisibleColumns(), view.GetVisibleRows(), view.GetViewColumn(), view.GetViewRow(),
	            view.GetViewLayer());
	std::printf("  DrawWorld          median %7.2f ms  p99 %7.2f ms\n", drawTimes.GetMedian() / 1000.0,
	            drawTimes.GetP99() / 1000.0);
	std::printf("  until drawn        median %7.2f ms  p99 %7.2f ms\n", frameTimes.GetMedian() / 1000.0,
	            frameTimes.GetP99() / 1000.0);
	std::printf("  the walk alone     median %7.2f ms  p99 %7.2f ms\n", walkTimes.GetMedian() / 1000.0,
	            walkTimes.GetP99() / 1000.0);
	std::printf("  drawing calls      %.0f a frame\n",
	            static_cast<double>(calls) / static_cast<double>(options.uiFrames == 0 ? 1 : options.uiFrames));
	if (!options.strSaveFolder.empty())
	{
		const std::string path =
		    options.strSaveFolder + "/view-bench-" + std::to_string(size.uiWidth) + "x" + std::to_string(size.uiHeight) + ".png";
		if (!al_save_bitmap(path.c_str(), pTarget))
			std::printf("could not save %s\n", path.c_str());
	}
	view.SetWorldCanvas(nullptr);
	al_set_target_backbuffer(engine.GetDisplay());
	al_destroy_bitmap(pTarget);
	std::fflush(stdout);
}
}

int main(int argc, char** argv)
{
	Options options;
	if (!ParseOptions(argc, argv, options))
		return 2;
	if (std::getenv("DISPLAY") == nullptr)
	{
		std::printf("view-bench: no display; nothing measured\n");
		return 0;
	}

	CIdleReceiver receiver;
	CKelvraEngineConfig config;
	config.m_uiWidth = 640;
	config.m_uiHeight = 480;
	config.m_strGameName = "Tavrok View Bench";
	config.m_uiMusicVolume = 0;
	config.m_uiSFXVolume = 0;
	config.m_pCallbacks = &receiver;
	CKelvraEngine engine;
	if (!engine.Initialise(config))
	{
		std::printf("view-bench: the engine did not start; nothing measured\n");
		return 0;
	}
	GameResources resources(engine);
	if (engine.HasFatalErrorBeenRaised())
	{
		std::fprintf(stderr, "view-bench: the game data did not load (run it in the stage folder)\n");
		return 1;
	}

	CNoGameState gameState;
	auto upView = std::make_unique<CBenchView>(&gameState, &resources);
	CBenchView& view = *upView;
	view.Initialise(&engine, 1024, 768);
	const CStopwatch generation;
	view.BeginWorldJob(true, 0, true, eWorldSizeSmall);
	while (!view.IsWorldSetUp() && !gameState.m_bLeft && generation.GetSeconds() < 600.0)
	{
		view.Update();
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	if (!view.IsWorldSetUp())
	{
		std::fprintf(stderr, "view-bench: the world was not made\n");
		return 1;
	}
	CWorldMap& map = view.GetWorldMap();
	std::printf("world %u x %u x %u made in %.1f s\n", map.GetColumns(), map.GetRows(), map.GetLevels(),
	            generation.GetSeconds());

	CentreOnCore(view);
	const uint32_t spawned = SpreadUnits(view, options.uiUnits);
	std::printf("%zu units, %u of them spread over the view\n", view.GetEntityManager().GetEntities().size(), spawned);
	// The blocks the units revealed flash for half a second; the frames
	// compared below must not change meanwhile.
	std::this_thread::sleep_for(std::chrono::milliseconds(600));

	const DisplaySize sizes[] = {{1024, 768}, {1920, 1080}};
	for (const DisplaySize& size : sizes)
		MeasureSize(engine, view, size, options);
	return 0;
}
