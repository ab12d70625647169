/*
 * Turns the asset list into files in the stage folder and a report on stderr. RunAssetGenerator
 * reads and filters the list, starts Allegro, makes the folders, stages the fonts on the calling
 * thread and then shares the other entries among worker threads. MakeFile picks a maker by file
 * extension, and a placeholder stands in where no real content is made for an image or a sound.
 * Each job leaves its result at the index of its entry, so after the join the report runs in list
 * order.
 */
#include "tools/assetgen/AssetGenerator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Placeholder.h"
#include "tools/assetgen/WorldArt.h"
#include "tools/assetgen/audio/AudioSynthesis.h"
#include "tools/assetgen/ui/InterfaceArt.h"

namespace
{
enum class EOutcome
{
	eMade,
	ePlaceholder,
	// The image is still saved at the size it was painted; only strict mode turns this into a
	// failing exit code.
	eWrongSize,
	eFailed
};

struct JobResult
{
	// Starts as a failure, so an entry that no job fills in cannot pass for a made file.
	EOutcome outcome = EOutcome::eFailed;
	std::string strDetail;
};

// Offers the base name to the world painter first and the interface painter second; a null bitmap
// from both means a placeholder.
JobResult MakeImage(const ManifestEntry& entry, const std::string& fullPath, const std::string& fontPath)
{
	// Allegro keeps these settings per thread, so each worker must set them itself. Memory bitmaps
	// need no display.
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
	al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
	const std::string baseName = ManifestBaseName(entry.strPath);
	JobResult result;
	result.outcome = EOutcome::eMade;
	ALLEGRO_BITMAP* bitmap = PaintWorldImage(baseName);
	if (!bitmap)
	{
		// Sets the flags again so that the second painter starts from memory bitmaps whatever the
		// first one left set.
		al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
		bitmap = PaintInterfaceImage(baseName, fontPath);
	}
	if (!bitmap)
	{
		// A side the list leaves at zero falls back to 64: an entry of 0 by 32 gives 64 by 32.
		bitmap = MakePlaceholderImage(entry.iWidth > 0 ? entry.iWidth : 64, entry.iHeight > 0 ? entry.iHeight : 64);
		result.outcome = EOutcome::ePlaceholder;
	}
	if (!bitmap)
		return JobResult{EOutcome::eFailed, "could not create the bitmap"};
	const int width = al_get_bitmap_width(bitmap);
	const int height = al_get_bitmap_height(bitmap);
	// Placeholders are not measured, nor are entries without a listed width.
	if (result.outcome == EOutcome::eMade && entry.iWidth > 0 && (width != entry.iWidth || height != entry.iHeight))
	{
		result.outcome = EOutcome::eWrongSize;
		result.strDetail = std::to_string(width) + "x" + std::to_string(height) + " instead of " +
			std::to_string(entry.iWidth) + "x" + std::to_string(entry.iHeight);
	}
	// A failed save replaces the earlier outcome, wrong size included, and the bitmap is still
	// destroyed below.
	if (!al_save_bitmap(fullPath.c_str(), bitmap))
		result = JobResult{EOutcome::eFailed, "could not be saved"};
	al_destroy_bitmap(bitmap);
	return result;
}

JobResult MakeFile(const ManifestEntry& entry, const std::string& fullPath, const AssetGeneratorOptions& options,
	const std::string& fontPath)
{
	const std::string extension = ManifestExtension(entry.strPath);
	const std::string baseName = ManifestBaseName(entry.strPath);
	if (extension == ".png")
		return MakeImage(entry, fullPath, fontPath);
	if (extension == ".wav")
	{
		// False here leads to a silent file under the same path, which counts as a placeholder;
		// only when that fails too is the entry a failure.
		if (WriteSampleWav(baseName, fullPath))
			return JobResult{EOutcome::eMade, ""};
		return WriteSilentWav(fullPath) ? JobResult{EOutcome::ePlaceholder, ""}
										: JobResult{EOutcome::eFailed, "could not be written"};
	}
	if (extension == ".ogg")
	{
		if (WriteMusicOgg(baseName, fullPath))
			return JobResult{EOutcome::eMade, ""};
		return WriteSilentOgg(fullPath) ? JobResult{EOutcome::ePlaceholder, ""}
										: JobResult{EOutcome::eFailed, "could not be written"};
	}
	if (extension == ".ttf")
	{
		// With an error code the copy reports trouble through the result instead of throwing.
		// Overwriting lets a second run use the same stage folder.
		std::error_code error;
		std::filesystem::copy_file(options.strFontSource, fullPath, std::filesystem::copy_options::overwrite_existing, error);
		if (error)
			return JobResult{EOutcome::eFailed, "could not be copied from " + options.strFontSource};
		return JobResult{EOutcome::eMade, ""};
	}
	return JobResult{EOutcome::eFailed, "has a file type the generator does not know"};
}

bool IsSelected(const ManifestEntry& entry, const AssetGeneratorOptions& options)
{
	// Fonts pass whatever the filter says, because interface images and the contact sheet need
	// one.
	if (options.vecOnly.empty() || ManifestExtension(entry.strPath) == ".ttf")
		return true;
	// A part matches anywhere in the path, as plain case-sensitive text; one match is enough.
	for (const std::string& part : options.vecOnly)
		if (entry.strPath.find(part) != std::string::npos)
			return true;
	return false;
}
}

int RunAssetGenerator(const AssetGeneratorOptions& options)
{
	std::vector<ManifestEntry> entries;
	std::string error;
	if (!ReadManifest(options.strManifestPath, entries, error))
	{
		std::fprintf(stderr, "assetgen: %s\n", error.c_str());
		return 1;
	}
	std::vector<ManifestEntry> selected;
	for (const ManifestEntry& entry : entries)
		if (IsSelected(entry, options))
			selected.push_back(entry);

	// The order matters: al_init comes before the addons, and the font addon before the TTF addon
	// that builds on it.
	if (!al_init() || !al_init_image_addon() || !al_init_font_addon() || !al_init_ttf_addon() ||
		!al_init_primitives_addon())
	{
		std::fprintf(stderr, "assetgen: Allegro could not be initialised\n");
		return 1;
	}

	const std::filesystem::path stage(options.strStageFolder);
	for (const ManifestEntry& entry : selected)
	{
		// Errors are dropped here; a folder that is missing shows up when its file is written.
		std::error_code ignored;
		std::filesystem::create_directories((stage / entry.strPath).parent_path(), ignored);
	}

	// The font comes first: interface images draw their labels with it.
	std::string fontPath = (stage / "res/font.ttf").string();
	// Sized before the threads start and not resized after, so workers can write to separate
	// elements without a lock.
	std::vector<JobResult> results(selected.size());
	for (size_t i = 0; i < selected.size(); ++i)
		if (ManifestExtension(selected[i].strPath) == ".ttf")
		{
			results[i] = MakeFile(selected[i], (stage / selected[i].strPath).string(), options, fontPath);
			// When the staged copy failed, labels are drawn with the source font instead.
			if (selected[i].strPath == "res/font.ttf" && results[i].outcome != EOutcome::eMade)
				fontPath = options.strFontSource;
		}

	std::atomic<size_t> next{0};
	auto worker = [&]() {
		// The atomic increment hands each index to one worker. With 3 entries and 2 workers, 0, 1
		// and 2 are given out, then 3 and 4 end the loops. Fonts are skipped, as they are already
		// made.
		for (size_t i = next++; i < selected.size(); i = next++)
			if (ManifestExtension(selected[i].strPath) != ".ttf")
				results[i] = MakeFile(selected[i], (stage / selected[i].strPath).string(), options, fontPath);
	};
	// hardware_concurrency may return 0 when the count is unknown, hence the minimum of one. The
	// cap below also holds for a requested count: 100 becomes 32.
	unsigned threadCount = options.uiThreads ? options.uiThreads : std::max(1u, std::thread::hardware_concurrency());
	threadCount = std::min<unsigned>(threadCount, 32);
	std::vector<std::thread> threads;
	for (unsigned t = 0; t < threadCount; ++t)
		threads.emplace_back(worker);
	// The workers use this function's locals by reference, so they must end before the results are
	// read or the function returns.
	for (std::thread& thread : threads)
		thread.join();

	std::vector<std::string> placeholders, wrongSizes, failures, images;
	for (size_t i = 0; i < selected.size(); ++i)
	{
		const std::string& path = selected[i].strPath;
		if (ManifestExtension(path) == ".png")
			images.push_back((stage / path).string());
		switch (results[i].outcome)
		{
		case EOutcome::eMade:
			break;
		case EOutcome::ePlaceholder:
			placeholders.push_back(path);
			break;
		case EOutcome::eWrongSize:
			wrongSizes.push_back(path + " (" + results[i].strDetail + ")");
			break;
		case EOutcome::eFailed:
			// The detail continues the path as a sentence, such as "a.png could not be saved".
			failures.push_back(path + " " + results[i].strDetail);
			break;
		}
	}
	const char* severity = options.bStrict ? "error" : "warning";
	if (!placeholders.empty())
	{
		std::fprintf(stderr, "assetgen: %s: %zu files are placeholders:", severity, placeholders.size());
		for (const std::string& path : placeholders)
			std::fprintf(stderr, " %s", path.c_str());
		std::fprintf(stderr, "\n");
	}
	for (const std::string& line : wrongSizes)
		std::fprintf(stderr, "assetgen: %s: wrong image size: %s\n", severity, line.c_str());
	for (const std::string& line : failures)
		std::fprintf(stderr, "assetgen: error: %s\n", line.c_str());

	bool sheetOk = true;
	if (!options.strContactSheetPath.empty())
	{
		sheetOk = WriteContactSheet(images, fontPath, options.strContactSheetPath);
		if (!sheetOk)
			std::fprintf(stderr, "assetgen: error: the contact sheet %s could not be written\n",
				options.strContactSheetPath.c_str());
	}
	std::printf("assetgen: %zu files made in %s (%zu placeholders)\n", selected.size(), options.strStageFolder.c_str(),
		placeholders.size());
	// A failed file or contact sheet fails the run in both modes; placeholders and wrong sizes do
	// so only in strict mode, below.
	if (!failures.empty() || !sheetOk)
		return 1;
	if (options.bStrict && (!placeholders.empty() || !wrongSizes.empty()))
		return 1;
	return 0;
}
