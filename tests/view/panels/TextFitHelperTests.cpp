// The helpers that fit texts into boxes, with a painter whose every
// character is 10 pixels wide and whose font number is its line height.
#include <gtest/gtest.h>

#include "tests/view/panels/PanelTestSupport.h"
#include "view/panels/TextFit.h"

namespace
{
class CTenPixelPainter : public CRecordingPainter
{
public:
	void MeasureText(uint32_t font, const std::string& text, int& width, int& height) override
	{
		width = 10 * static_cast<int>(text.size());
		height = static_cast<int>(font);
	}
};
}

TEST(TextFit, TheFirstFontInWhichTheTextFitsIsChosen)
{
	CTenPixelPainter painter;
	// Fonts 18 and 14 measure alike here; an unmeasured painter keeps the first.
	EXPECT_EQ(PickFittingFont(painter, {18, 14}, "abcd", 40), 18u);
	EXPECT_EQ(PickFittingFont(painter, {18, 14}, "abcde", 40), 14u) << "the last font when none fits";
	CRecordingPainter unmeasured;
	EXPECT_EQ(PickFittingFont(unmeasured, {18, 14}, "a long text", 1), 18u);
	EXPECT_EQ(MeasureLineHeight(painter, 14), 14);
}

TEST(TextFit, LinesStandFarEnoughApartToKeepTheGap)
{
	CTenPixelPainter painter;
	struct Case
	{
		uint32_t font; // its line height
		int preferred;
		int step;
	};
	const Case cases[] = {
	    {12, 15, 15}, // room enough: the preferred step
	    {13, 15, 15}, // exactly the gap left
	    {14, 15, 16}, // one pixel short: spread
	    {21, 20, 23},
	};
	for (const Case& c : cases)
		EXPECT_EQ(MeasureLineStep(painter, c.font, c.preferred), c.step) << c.font << " in " << c.preferred;
	CRecordingPainter unmeasured;
	EXPECT_EQ(MeasureLineStep(unmeasured, 21, 20), 20);
}

TEST(TextFit, TextsAreBrokenAtSpacesIntoLinesThatFit)
{
	CTenPixelPainter painter;
	struct Case
	{
		const char* pszText;
		int iWidth;
		std::vector<std::string> lines;
	};
	const Case cases[] = {
	    {"150% Mining + Building", 220, {"150% Mining + Building"}},
	    {"150% Mining + Building", 130, {"150% Mining +", "Building"}},
	    {"150% Mining + Building", 60, {"150%", "Mining", "+", "Building"}}, // a long word stands alone
	    {"", 50, {""}},
	};
	for (const Case& c : cases)
		EXPECT_EQ(WrapText(painter, 14, c.pszText, c.iWidth), c.lines) << c.pszText << " in " << c.iWidth;
}

TEST(TextFit, ASpanMovesAsLittleAsItMustToLieInItsRange)
{
	struct Case
	{
		int32_t start, length, low, high, result;
	};
	const Case cases[] = {
	    {100, 50, 0, 1024, 100}, // inside: unmoved
	    {1000, 50, 0, 1024, 974}, // past the end: back to it
	    {-10, 50, 0, 1024, 0},
	    {10, 2000, 0, 1024, 0},   // longer than the range: at its start
	    {20, 50, 35, 733, 35},
	};
	for (const Case& c : cases)
		EXPECT_EQ(ClampSpan(c.start, c.length, c.low, c.high), c.result) << c.start << " + " << c.length;
}
