/*
 * Composes and renders the music tracks from a table of plans. ComposeTrack finds the plan,
 * WriteScore turns its sections into a flat list of timed notes, and Render synthesises each note,
 * mixes it to stereo with reverb, then sets level and fades. One random source, seeded by the
 * plan, serves the motifs, chimes and melody in turn, so an added or removed draw changes what
 * follows it. The start of the ending, found by WriteScore, fixes the track length and closing
 * fade in Render.
 */
#include "tools/assetgen/audio/MusicComposer.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/audio/Synth.h"

namespace
{
constexpr double kRate = static_cast<double>(kMusicSampleRateHz);
constexpr int kBeatsPerBar = 4;

// The closing fade lasts this long and ends half of it after the final
// chord is released; a little silence follows so the file ends cleanly.
constexpr double kFinalFadeSeconds = 7.0;
constexpr double kTrailingSilence = 1.0;

// Semitones above the tonic for the seven scale degrees. Chords, melody and arpeggio count in
// degrees, and ScalePitch turns these into MIDI notes.
const int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

// A new instrument needs a case in EnvelopeOf and in RenderNote, where it would otherwise stay
// silent; ReverbSend has a default.
enum EInstrument
{
	eInstrumentPad,
	eInstrumentDarkPad,
	eInstrumentBass,
	eInstrumentBell,
	eInstrumentFlute,
	eInstrumentPluck,
	eInstrumentChime,
	eInstrumentKick,
	eInstrumentShaker
};

// One bit per layer, so that a section can combine them freely; WriteScore tests each bit on its
// own.
enum ELayer : uint32_t
{
	eLayerPad = 1u << 0,
	eLayerBass = 1u << 1,
	eLayerMelody = 1u << 2,
	eLayerArpeggio = 1u << 3,
	eLayerChimes = 1u << 4,
	eLayerBeat = 1u << 5      // soft kick and shaker
};

struct Section
{
	// The progression starts again in each section and repeats to fill it: 8 bars go twice through
	// a four-chord progression.
	int m_iBars;
	int m_iProgression;      // index into the track's progressions
	uint32_t m_uiLayers;
	// Must be 0 or 1, because WriteScore makes two motifs per track.
	int m_iMotif;            // which melody motif the section sings
	int m_iOctaveShift;      // melody register, in scale octaves
	float m_fBrightness;     // pad filter opening
};

struct TrackPlan
{
	const char* m_pszName;
	uint32_t m_uiSeed;
	int m_iTonic;            // MIDI note of the key's tonic in the melody octave
	// Chooses more than the scale: it also sets the pad register and level, the extra pad voice,
	// the instrument of the last tonic and the amount of reverb.
	bool m_bMinor;
	double m_dTempo;         // beats per minute
	double m_dPadCutoff;
	EInstrument m_eLead;
	EInstrument m_ePad;
	bool m_bSparse;          // longer notes and more rests
	std::vector<std::vector<int>> m_vecProgressions;  // chord roots (scale degrees), one per bar
	std::vector<Section> m_vecSections;
	int m_iEndingBars;       // the final tonic chord
};

struct NoteEvent
{
	// Counted from the start of the track, not of the section.
	double m_dStart;         // seconds
	// How long the note is held; the envelope decides how long it sounds in all.
	double m_dHeld;          // seconds
	double m_dPitch;         // MIDI note
	float m_fVelocity;
	float m_fPan;            // -1 left .. 1 right
	EInstrument m_eInstrument;
	float m_fBrightness;
};

const std::vector<TrackPlan>& TrackPlans()
{
	// Built once, on the first call, and shared afterwards. In track01 a bar at 80 beats per
	// minute lasts 3 s, so its 32 section bars take 96 s and the two ending bars 6 s.
	static const std::vector<TrackPlan> kPlans = {
		{"track01", 0x01A2B3u, 72, false, 80.0, 2000.0, eInstrumentBell, eInstrumentPad, false,
		 {{0, 4, 5, 3}, {1, 3, 0, 4}},
		 {{4, 0, eLayerPad, 0, 0, 0.6f},
		  {8, 0, eLayerPad | eLayerBass | eLayerMelody, 0, 0, 0.8f},
		  {8, 1, eLayerPad | eLayerBass | eLayerMelody | eLayerArpeggio, 1, 0, 1.0f},
		  {8, 0, eLayerPad | eLayerBass | eLayerMelody | eLayerArpeggio | eLayerBeat, 0, 1, 1.15f},
		  {4, 1, eLayerPad | eLayerBass | eLayerChimes, 1, 0, 0.8f}},
		 2},
		{"track02", 0x02C4D5u, 67, false, 88.0, 2800.0, eInstrumentPluck, eInstrumentPad, false,
		 {{0, 3, 5, 4}, {5, 3, 0, 4}, {3, 3, 0, 0}},
		 {{4, 0, eLayerPad | eLayerArpeggio, 0, 0, 0.7f},
		  {8, 0, eLayerPad | eLayerBass | eLayerMelody, 0, 0, 0.9f},
		  {8, 1, eLayerPad | eLayerBass | eLayerMelody | eLayerArpeggio | eLayerBeat, 1, 0, 1.1f},
		  {4, 2, eLayerPad | eLayerChimes, 1, 0, 0.6f},
		  {8, 0, eLayerPad | eLayerBass | eLayerMelody | eLayerArpeggio | eLayerBeat, 0, 1, 1.2f}},
		 2},
		{"track03", 0x03E6F7u, 65, false, 72.0, 1800.0, eInstrumentBell, eInstrumentPad, false,
		 {{0, 2, 3, 4}, {3, 4, 2, 5}},
		 {{4, 0, eLayerPad | eLayerChimes, 0, 0, 0.6f},
		  {8, 0, eLayerPad | eLayerBass | eLayerMelody, 0, 0, 0.85f},
		  {8, 1, eLayerPad | eLayerBass | eLayerMelody | eLayerArpeggio | eLayerBeat, 1, 1, 1.05f},
		  {8, 0, eLayerPad | eLayerBass | eLayerMelody | eLayerArpeggio, 0, 0, 1.0f}},
		 2},
		{"track04", 0x04A1C3u, 69, true, 60.0, 900.0, eInstrumentFlute, eInstrumentDarkPad, true,
		 {{0, 5, 2, 6}, {3, 0, 5, 4}},
		 {{4, 0, eLayerPad, 0, 0, 0.6f},
		  {8, 0, eLayerPad | eLayerBass | eLayerMelody, 0, 0, 0.8f},
		  {6, 1, eLayerPad | eLayerChimes, 1, 0, 0.7f},
		  {8, 0, eLayerPad | eLayerBass | eLayerMelody | eLayerChimes, 1, 0, 1.0f}},
		 2},
		{"track05", 0x05B2D4u, 64, true, 56.0, 750.0, eInstrumentFlute, eInstrumentDarkPad, true,
		 {{0, 3, 0, 4}, {5, 6, 0, 0}},
		 {{4, 0, eLayerPad | eLayerChimes, 0, 0, 0.5f},
		  {8, 0, eLayerPad | eLayerBass | eLayerMelody, 0, -1, 0.75f},
		  {8, 1, eLayerPad | eLayerBass | eLayerMelody | eLayerChimes, 1, 0, 0.95f},
		  {4, 0, eLayerPad | eLayerChimes, 0, 0, 0.6f}},
		 3},
	};
	return kPlans;
}

// ---- pitch helpers ---------------------------------------------------------

int ScalePitch(const TrackPlan& plan, int iStep)
{
	const int* pScale = plan.m_bMinor ? kMinorScale : kMajorScale;
	// Rounds the octave down for negative steps too, which keeps the degree in 0..6. Step -1 gives
	// octave -1 and degree 6, in major one semitone below the tonic; plain division would give
	// octave 0 and index the scale with -1.
	const int iOctave = iStep >= 0 ? iStep / 7 : -((-iStep + 6) / 7);
	const int iDegree = iStep - iOctave * 7;
	return plan.m_iTonic + 12 * iOctave + pScale[iDegree];
}

bool IsChordStep(int iStep, int iChordRoot)
{
	// Steps 0, 2 and 4 above the root are the triad, in any octave. The second modulo handles
	// steps below the root: step -1 over root 4 gives -5, then 2, the third of the chord.
	const int iRelative = ((iStep - iChordRoot) % 7 + 7) % 7;
	return iRelative == 0 || iRelative == 2 || iRelative == 4;
}

int NearestChordStep(int iStep, int iChordRoot)
{
	// Looks below before above, so a tie goes down: step 1 over root 0 becomes 0, not 2.
	for (int iDistance = 0; iDistance < 4; ++iDistance)
	{
		if (IsChordStep(iStep - iDistance, iChordRoot))
			return iStep - iDistance;
		if (IsChordStep(iStep + iDistance, iChordRoot))
			return iStep + iDistance;
	}
	// Not reached in practice, as a chord tone is at most one step away.
	return iStep;
}

// Pitch of a chord tone placed in a one-octave window, which keeps the
// voicing close from chord to chord.
double VoicedPitch(const TrackPlan& plan, int iStep, int iWindowLow)
{
	// The window includes its low end and leaves out the note an octave above. With 55 as the low
	// end, pitch 79 drops to 67, which is still outside, and then to 55.
	int iPitch = ScalePitch(plan, iStep);
	while (iPitch < iWindowLow)
		iPitch += 12;
	while (iPitch >= iWindowLow + 12)
		iPitch -= 12;
	return iPitch;
}

// ---- melody ----------------------------------------------------------------

struct MotifNote
{
	double m_dBeat;          // from the motif's start
	double m_dBeats;         // length
	int m_iMove;             // intended step movement from the previous note
};

// A motif is four bars of rhythm and contour; it is fitted to the chords
// of whichever progression it is sung over.
std::vector<MotifNote> MakeMotif(CNoiseSource& random, bool bSparse)
{
	// Each row lists note lengths in beats and adds up to one bar of four.
	static const std::vector<std::vector<double>> kBrightRhythms = {
		{2, 1, 1}, {1, 1, 2}, {1.5, 0.5, 1, 1}, {3, 1}, {1, 1, 1, 1}, {2, 2}, {0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 2}};
	// A negative length is a rest: {-1, 1, 2} waits one beat, then plays on the second and third
	// beats.
	static const std::vector<std::vector<double>> kSparseRhythms = {
		{4}, {3, -1}, {2, 2}, {-2, 2}, {2, -1, 1}, {-1, 3}, {1.5, 0.5, 2}, {-1, 1, 2}};
	static const std::vector<std::vector<double>> kClosingRhythms = {{3, -1}, {2, -2}, {1, 3}, {4}};
	const std::vector<std::vector<double>>& vecRhythms = bSparse ? kSparseRhythms : kBrightRhythms;

	std::vector<MotifNote> vecNotes;
	for (int iBar = 0; iBar < 4; ++iBar)
	{
		// The fourth bar takes a closing rhythm, which ends the phrase with a rest or a long note.
		// The 4 must match the number of rows in kClosingRhythms.
		const std::vector<double>& vecRhythm = iBar == 3 ? kClosingRhythms[random.NextInt(4)]
		                                                 : vecRhythms[random.NextInt(static_cast<int>(vecRhythms.size()))];
		double dBeat = iBar * kBeatsPerBar;
		for (double dLength : vecRhythm)
		{
			if (dLength > 0)
			{
				// Single steps up and down are listed twice, so they come up twice as often as the
				// other moves. The 9 below is the length of this table.
				static const int kMoves[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
				vecNotes.push_back({dBeat, dLength, kMoves[random.NextInt(9)]});
			}
			dBeat += std::fabs(dLength);
		}
	}
	return vecNotes;
}

void AddMelody(const TrackPlan& plan, const Section& section, const std::vector<int>& vecProgression,
               const std::vector<MotifNote>& vecMotif, double dSectionStart, double dBeatSeconds, bool bLastSection,
               CNoiseSource& random, std::vector<NoteEvent>& vecEvents)
{
	// The melody's range in scale steps, from a third below the tonic to a fourth above its
	// octave, moved by whole octaves with the section.
	const int iLow = -2 + 7 * section.m_iOctaveShift;
	const int iHigh = 10 + 7 * section.m_iOctaveShift;
	int iStep = 2 + 7 * section.m_iOctaveShift;
	// Rounds up to whole motifs of four bars; a section of 6 bars would get two rounds, the second
	// cut short by the bar check below.
	const int iRounds = (section.m_iBars + 3) / 4;
	for (int iRound = 0; iRound < iRounds; ++iRound)
	{
		const bool bFinalRound = iRound == iRounds - 1;
		for (size_t i = 0; i < vecMotif.size(); ++i)
		{
			const MotifNote& note = vecMotif[i];
			const double dBeat = iRound * 4.0 * kBeatsPerBar + note.m_dBeat;
			const int iBar = static_cast<int>(dBeat) / kBeatsPerBar;
			if (iBar >= section.m_iBars)
				break;
			// The chord comes from the bar now playing, so the same motif is fitted to whatever
			// progression the section uses.
			const int iChord = vecProgression[static_cast<size_t>(iBar) % vecProgression.size()];
			// Later rounds vary the contour a little so repeats are not exact.
			int iMove = note.m_iMove;
			// Only odd rounds draw a number here, and about a third of their moves are turned
			// upside down.
			if (iRound % 2 == 1 && random.NextInt(3) == 0)
				iMove = -iMove;
			iStep += iMove;
			// Turns the line back towards the middle of its range. This is a soft limit, since the
			// chord fitting below may still step past it: over root 0, step -2 becomes -3.
			if (iStep < iLow)
				iStep += 3;
			if (iStep > iHigh)
				iStep -= 3;
			const double dInBar = dBeat - iBar * kBeatsPerBar;
			// Strong notes start on the first or third beat. They are moved to a chord tone and
			// played louder, while notes between them may pass through other scale steps. The
			// small tolerance absorbs rounding.
			const bool bStrong = std::fmod(dInBar, 2.0) < 0.01;
			if (bStrong)
				iStep = NearestChordStep(iStep, iChord);
			const bool bPhraseEnd = i + 1 == vecMotif.size();
			// The very last note goes to a tonic: steps up to 4 above the register's tonic drop to
			// it, higher ones rise to the next. This happens only if the plan's last section has
			// the melody layer, as in track02 but not in track01.
			if (bPhraseEnd && bFinalRound && bLastSection)
				iStep = 7 * section.m_iOctaveShift + (iStep > 7 * section.m_iOctaveShift + 4 ? 7 : 0);
			else if (bPhraseEnd)
				iStep = NearestChordStep(iStep, iChord);
			const float fAccent = bStrong ? 1.0f : 0.8f;
			const double dStart = dSectionStart + dBeat * dBeatSeconds;
			// Slightly shorter than written, so that neighbouring notes are separated.
			const double dHeld = note.m_dBeats * dBeatSeconds * 0.95;
			vecEvents.push_back({dStart, dHeld, static_cast<double>(ScalePitch(plan, iStep)),
			                     (plan.m_bSparse ? 0.4f : 0.55f) * fAccent, 0.25f, plan.m_eLead, section.m_fBrightness});
			// Sections in the upper register add a softer voice a third below
			// on the longer notes.
			if (section.m_iOctaveShift > 0 && note.m_dBeats >= 1.0)
				vecEvents.push_back({dStart, dHeld, static_cast<double>(ScalePitch(plan, iStep - 2)), 0.25f * fAccent,
				                     -0.2f, eInstrumentFlute, section.m_fBrightness});
		}
	}
}

// ---- the score -------------------------------------------------------------

std::vector<NoteEvent> WriteScore(const TrackPlan& plan, double& dEndingStart)
{
	CNoiseSource random(plan.m_uiSeed);
	const double dBeat = 60.0 / plan.m_dTempo;
	const double dBar = dBeat * kBeatsPerBar;
	// Braced initialisers run from left to right, so motif 0 takes the first draws. Both are made
	// even if a plan uses only one.
	const std::vector<MotifNote> vecMotifs[2] = {MakeMotif(random, plan.m_bSparse), MakeMotif(random, plan.m_bSparse)};
	// Night pads sit an octave lower than day pads.
	const int iPadLow = plan.m_bMinor ? 41 : 55;
	const float fPadLevel = plan.m_bMinor ? 0.3f : 0.4f;

	std::vector<NoteEvent> vecEvents;
	double dTime = 0.0;
	for (size_t uiSection = 0; uiSection < plan.m_vecSections.size(); ++uiSection)
	{
		const Section& section = plan.m_vecSections[uiSection];
		const std::vector<int>& vecProgression = plan.m_vecProgressions[static_cast<size_t>(section.m_iProgression)];
		for (int iBar = 0; iBar < section.m_iBars; ++iBar)
		{
			const double dBarStart = dTime + iBar * dBar;
			const int iChord = vecProgression[static_cast<size_t>(iBar) % vecProgression.size()];
			// A chord that lasts several bars is held, not struck again.
			const bool bChordChanges = iBar == 0 || vecProgression[static_cast<size_t>(iBar - 1) % vecProgression.size()] != iChord;
			if ((section.m_uiLayers & eLayerPad) && bChordChanges)
			{
				// Counts how many bars the chord lasts, without looking past the section. The
				// progression {3, 3, 0, 0} over four bars gives two pad chords of two bars each.
				int iHeldBars = 1;
				while (iBar + iHeldBars < section.m_iBars
				       && vecProgression[static_cast<size_t>(iBar + iHeldBars) % vecProgression.size()] == iChord)
					++iHeldBars;
				const double dHeld = iHeldBars * dBar;
				// Root, third and fifth are spread from left to right at -0.5, 0 and 0.5.
				for (int iTone = 0; iTone < 3; ++iTone)
					vecEvents.push_back({dBarStart, dHeld, VoicedPitch(plan, iChord + 2 * iTone, iPadLow), fPadLevel,
					                     -0.5f + 0.5f * iTone, plan.m_ePad, section.m_fBrightness});
				// Major tracks get a quiet extra third, placed in a window seven semitones higher.
				if (!plan.m_bMinor)
					vecEvents.push_back({dBarStart, dHeld, VoicedPitch(plan, iChord + 2, iPadLow + 7), 0.2f, 0.3f,
					                     plan.m_ePad, section.m_fBrightness});
			}
			if (section.m_uiLayers & eLayerBass)
			{
				// Keeps the bass within MIDI notes 36 to 47 whatever the chord.
				const double dRoot = VoicedPitch(plan, iChord, 36);
				if (plan.m_bSparse)
				{
					// Sparse tracks leave every fourth bar without bass.
					if (iBar % 4 != 3)
						vecEvents.push_back({dBarStart, dBar * 0.9, dRoot, 0.35f, 0.0f, eInstrumentBass, 1.0f});
				}
				else
				{
					vecEvents.push_back({dBarStart, dBeat * 1.9, dRoot, 0.3f, 0.0f, eInstrumentBass, 1.0f});
					// The chord's fifth on the third beat answers the root on the first.
					vecEvents.push_back({dBarStart + 2 * dBeat, dBeat * 1.9, VoicedPitch(plan, iChord + 4, 36), 0.25f,
					                     0.0f, eInstrumentBass, 1.0f});
				}
			}
			if (section.m_uiLayers & eLayerArpeggio)
			{
				// Steps above the chord root, where 7 is the octave. The eight notes fill a bar in
				// half beats, those on the beat louder.
				static const int kPattern[8] = {0, 2, 4, 7, 4, 2, 4, 7};
				for (int i = 0; i < 8; ++i)
				{
					const float fVelocity = (i % 2 == 0 ? 0.24f : 0.17f);
					vecEvents.push_back({dBarStart + i * dBeat * 0.5, dBeat * 0.45,
					                     static_cast<double>(ScalePitch(plan, iChord + kPattern[i])), fVelocity,
					                     -0.45f, eInstrumentPluck, section.m_fBrightness});
				}
			}
			if (section.m_uiLayers & eLayerBeat)
			{
				// The pitch given for kick and shaker has no effect, because RenderNote makes both
				// sounds without it.
				vecEvents.push_back({dBarStart, 0.1, 36.0, 0.45f, 0.0f, eInstrumentKick, 1.0f});
				vecEvents.push_back({dBarStart + 2.5 * dBeat, 0.1, 36.0, 0.3f, 0.0f, eInstrumentKick, 1.0f});
				for (int i = 0; i < 8; ++i)
					vecEvents.push_back({dBarStart + i * dBeat * 0.5, 0.02, 0.0, i % 2 == 1 ? 0.1f : 0.05f, 0.35f,
					                     eInstrumentShaker, 1.0f});
			}
			// The layer is tested first, so sections without chimes draw no numbers. With them,
			// about two bars in three get a chime.
			if ((section.m_uiLayers & eLayerChimes) && random.NextInt(3) != 0)
			{
				// Picks root, third or fifth, half of the time an octave up; the start below falls
				// on one of the bar's eight half beats.
				const int iStep = iChord + 2 * random.NextInt(3) + 7 * random.NextInt(2);
				const double dOffset = dBeat * (random.NextInt(4) + 0.5 * random.NextInt(2));
				vecEvents.push_back({dBarStart + dOffset, dBeat, static_cast<double>(ScalePitch(plan, iStep)), 0.22f,
				                     random.Range(-0.7f, 0.7f), eInstrumentChime, 1.0f});
			}
		}
		// Melody notes are appended after all bars of the section. The list is therefore not
		// sorted by time, which the mixing in Render does not need.
		if (section.m_uiLayers & eLayerMelody)
			AddMelody(plan, section, vecProgression, vecMotifs[section.m_iMotif], dTime, dBeat,
			          uiSection + 1 == plan.m_vecSections.size(), random, vecEvents);
		dTime += section.m_iBars * dBar;
	}

	// The ending: the tonic chord, held and let ring, with a low root and the
	// tonic on top.
	dEndingStart = dTime;
	const double dHeld = plan.m_iEndingBars * dBar;
	for (int iTone = 0; iTone < 3; ++iTone)
		vecEvents.push_back({dTime, dHeld, VoicedPitch(plan, 2 * iTone, iPadLow), fPadLevel, -0.5f + 0.5f * iTone,
		                     plan.m_ePad, 0.7f});
	vecEvents.push_back({dTime, dHeld, VoicedPitch(plan, 0, 36), 0.3f, 0.0f, eInstrumentBass, 1.0f});
	// Marks the home note in the melody octave and is released before the chord under it.
	vecEvents.push_back({dTime, dHeld * 0.8, static_cast<double>(ScalePitch(plan, 0)), 0.3f, 0.25f,
	                     plan.m_bMinor ? eInstrumentChime : eInstrumentBell, 1.0f});
	return vecEvents;
}

// ---- instruments -----------------------------------------------------------

float ReverbSend(EInstrument eInstrument)
{
	// The share of a note that goes to the reverb, on top of its full dry sound.
	switch (eInstrument)
	{
	case eInstrumentBass:
	case eInstrumentKick:
		return 0.1f;
	case eInstrumentChime:
		return 0.8f;
	case eInstrumentFlute:
		return 0.5f;
	case eInstrumentPad:
	case eInstrumentDarkPad:
		return 0.45f;
	default:
		return 0.35f;
	}
}

NoteEnvelope EnvelopeOf(EInstrument eInstrument)
{
	switch (eInstrument)
	{
	case eInstrumentPad:
		return {0.9, 1.5, 0.8, 0.5};
	case eInstrumentDarkPad:
		return {1.4, 2.0, 0.75, 0.7};
	case eInstrumentBass:
		return {0.03, 0.8, 0.6, 0.15};
	case eInstrumentBell:
		return {0.004, 0.5, 0.25, 0.25};
	case eInstrumentFlute:
		return {0.12, 0.6, 0.8, 0.2};
	case eInstrumentPluck:
		return {0.003, 0.12, 0.0, 0.08};
	case eInstrumentChime:
		return {0.003, 0.7, 0.0, 0.5};
	case eInstrumentKick:
		return {0.002, 0.12, 0.0, 0.06};
	case eInstrumentShaker:
		return {0.004, 0.03, 0.0, 0.02};
	}
	// Every instrument returns above; this only serves a value outside the enum.
	return {};
}

// Renders one note (mono) into vecOut, from the note's start.
void RenderNote(const NoteEvent& note, double dPadCutoff, uint32_t uiNoteSeed, std::vector<float>& vecOut)
{
	const NoteEnvelope envelope = EnvelopeOf(note.m_eInstrument);
	// The envelope sets the rendered length, which need not equal the held time.
	const double dLength = envelope.Length(note.m_dHeld);
	const size_t uiCount = static_cast<size_t>(dLength * kRate);
	vecOut.assign(uiCount, 0.0f);
	const double dFrequency = MidiToFrequency(note.m_dPitch);
	CNoiseSource noise(uiNoteSeed);
	// Random start phases keep repeated notes from being identical copies, and the note's own seed
	// makes them the same on each run.
	CPhase phaseA(noise.NextUnit()), phaseB(noise.NextUnit()), phaseC(noise.NextUnit()), phaseM, vibrato;
	CStateVariableFilter filter;
	COnePoleLowPass breath;
	breath.SetCutoff(2500.0, kRate);

	for (size_t i = 0; i < uiCount; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		const float fLevel = envelope.Level(dTime, note.m_dHeld);
		float fValue = 0.0f;
		switch (note.m_eInstrument)
		{
		case eInstrumentPad:
		case eInstrumentDarkPad:
		{
			const bool bDark = note.m_eInstrument == eInstrumentDarkPad;
			// The cutoff is worked out once in 64 samples to save time. The first sample is
			// included, so the filter is set before it is used.
			if ((i & 63) == 0)
			{
				// The filter breathes slowly over the note and with the section.
				const double dAbsolute = note.m_dStart + dTime;
				// Uses track time rather than note time, so the sweep carries on smoothly from
				// chord to chord. The factor stays between 0.5 and 1.5.
				const double dSweep = 1.0 + 0.35 * std::sin(kTwoPi * dAbsolute / 23.0) + 0.15 * std::sin(kTwoPi * dAbsolute / 7.3);
				// The note's level opens the filter too: a cutoff of 2000 with brightness and
				// sweep at 1 starts at 1200 Hz and reaches 2000 at full level.
				filter.SetCutoff(dPadCutoff * note.m_fBrightness * dSweep * (0.6 + 0.4 * fLevel), 0.25, kRate);
			}
			// The two saws are 0.8% apart and beat slowly against each other, about 1.8 times a
			// second at 220 Hz.
			const float fA = phaseA.StepSaw(dFrequency * 0.996, kRate);
			const float fB = phaseB.StepSaw(dFrequency * 1.004, kRate);
			// Dark pads add a triangle an octave below, the others a thin pulse an octave above. A
			// pulse between -1 and 1 that is high for 0.3 of its cycle averages 0.3 - 0.7 = -0.4,
			// hence the added 0.4.
			const float fC = bDark ? TriangleWave(phaseC.Step(dFrequency * 0.5, kRate))
			                       : phaseC.StepSquare(dFrequency * 2.0, kRate, 0.3) + 0.4f;  // minus its mean
			filter.Process(0.4f * (fA + fB) + (bDark ? 0.5f : 0.12f) * fC);
			fValue = filter.LowPass();
			break;
		}
		case eInstrumentBass:
		{
			const double dPhase = phaseA.Step(dFrequency, kRate);
			fValue = SineWave(dPhase) + 0.25f * TriangleWave(phaseB.Step(dFrequency * 2.0, kRate));
			break;
		}
		case eInstrumentBell:
		{
			// Soft electric-piano tone: frequency modulation fading with time.
			const double dIndex = 2.2 * std::exp(-dTime / 0.35) + 0.4;
			// The index falls from 2.6 towards 0.4, so the tone starts bright and mellows. The
			// modulator runs at the note's own frequency, which keeps the overtones harmonic.
			const double dModulator = dIndex / kTwoPi * SineWave(phaseM.Step(dFrequency, kRate));  // radians to cycles
			fValue = SineWave(phaseA.Step(dFrequency, kRate) + dModulator) * (0.6f + 0.4f * note.m_fBrightness);
			fValue += 0.08f * SineWave(phaseB.Step(dFrequency * 4.0, kRate)) * static_cast<float>(std::exp(-dTime / 0.1));
			break;
		}
		case eInstrumentFlute:
		{
			// The vibrato grows in over 0.6 s to half a percent of the pitch, so short notes stay
			// almost steady.
			const double dDepth = 0.005 * std::min(1.0, dTime / 0.6);
			const double dPitch = dFrequency * (1.0 + dDepth * SineWave(vibrato.Step(5.0, kRate)));
			// One phase drives all three partials, which keeps them locked together through the
			// vibrato.
			const double dPhase = phaseA.Step(dPitch, kRate);
			fValue = SineWave(dPhase) + 0.18f * SineWave(2.0 * dPhase) + 0.06f * SineWave(3.0 * dPhase);
			fValue += 0.05f * breath.Process(noise.Next());
			break;
		}
		case eInstrumentPluck:
		{
			// The closing filter makes the plucked sound: at brightness 1 it falls from 4500 Hz to
			// the 300 Hz floor in about 0.24 s.
			if ((i & 31) == 0)
				filter.SetCutoff(std::max(300.0, 4500.0 * note.m_fBrightness * std::exp(-dTime / 0.09)), 0.2, kRate);
			filter.Process(TriangleWave(phaseA.Step(dFrequency, kRate)) + 0.3f * phaseB.StepSaw(dFrequency, kRate));
			fValue = filter.LowPass();
			break;
		}
		case eInstrumentKick:
		{
			// The pitch drops from 125 Hz towards 45 Hz and has reached about 74 Hz after 0.03 s.
			const double dPitch = 45.0 + 80.0 * std::exp(-dTime / 0.03);
			fValue = SineWave(phaseA.Step(dPitch, kRate));
			break;
		}
		case eInstrumentShaker:
		{
			if (i == 0)
				filter.SetCutoff(6000.0, 0.3, kRate);
			filter.Process(noise.Next());
			fValue = filter.HighPass();
			break;
		}
		case eInstrumentChime:
		{
			// The upper partial is not a whole multiple of the note, which gives a metallic ring,
			// and it dies away before the main tone.
			fValue = SineWave(phaseA.Step(dFrequency, kRate))
			         + 0.3f * SineWave(phaseB.Step(dFrequency * 2.76, kRate)) * static_cast<float>(std::exp(-dTime / 0.3));
			break;
		}
		}
		vecOut[i] = fValue * fLevel * note.m_fVelocity;
	}
}

// ---- rendering -------------------------------------------------------------

void Render(const TrackPlan& plan, const std::vector<NoteEvent>& vecEvents, double dEndingStart, StereoTrack& track)
{
	// For track01 the ending starts at 96 s and lasts 6 s, so the fade ends at 105.5 s and the
	// file at 106.5 s.
	const double dFadeEnd = dEndingStart + plan.m_iEndingBars * kBeatsPerBar * 60.0 / plan.m_dTempo + kFinalFadeSeconds * 0.5;
	const size_t uiLength = static_cast<size_t>((dFadeEnd + kTrailingSilence) * kRate);
	track.m_vecLeft.assign(uiLength, 0.0f);
	track.m_vecRight.assign(uiLength, 0.0f);
	std::vector<float> vecSend(uiLength, 0.0f);

	std::vector<float> vecNote;
	uint32_t uiNoteSeed = plan.m_uiSeed * 2654435761u;
	for (const NoteEvent& note : vecEvents)
	{
		// Advances once per note, with unsigned wrap-around, so a note's noise depends on its
		// place in the list.
		uiNoteSeed = uiNoteSeed * 1664525u + 1013904223u;
		RenderNote(note, plan.m_dPadCutoff, uiNoteSeed, vecNote);
		const size_t uiFirst = static_cast<size_t>(note.m_dStart * kRate);
		if (uiFirst >= uiLength)
			continue;
		// Cuts off a tail that would run past the end of the track.
		const size_t uiCount = std::min(vecNote.size(), uiLength - uiFirst);
		// Maps the pan to a quarter circle so that the power stays constant: the centre gives
		// 0.707 on both sides, and -1 gives the left side only.
		const double dAngle = (note.m_fPan + 1.0) * kPi / 4.0;
		const float fLeft = static_cast<float>(std::cos(dAngle));
		const float fRight = static_cast<float>(std::sin(dAngle));
		const float fSend = ReverbSend(note.m_eInstrument);
		for (size_t i = 0; i < uiCount; ++i)
		{
			const float fValue = vecNote[i];
			track.m_vecLeft[uiFirst + i] += fValue * fLeft;
			track.m_vecRight[uiFirst + i] += fValue * fRight;
			vecSend[uiFirst + i] += fValue * fSend;
		}
	}

	// Done before the reverb and the level measurement, since an offset would take up headroom and
	// raise the measured loudness.
	RemoveDcOffset(track.m_vecLeft, kRate);
	RemoveDcOffset(track.m_vecRight, kRate);
	RemoveDcOffset(vecSend, kRate);
	// Both sides are fed the same mono send; the last argument is all that sets them apart.
	CReverb reverbLeft(kRate, 0.88, 0.45, 0), reverbRight(kRate, 0.88, 0.45, 23);
	const float fWet = plan.m_bMinor ? 0.9f : 0.7f;
	for (size_t i = 0; i < uiLength; ++i)
	{
		track.m_vecLeft[i] += fWet * reverbLeft.Process(vecSend[i]);
		track.m_vecRight[i] += fWet * reverbRight.Process(vecSend[i]);
	}

	// Level: same loudness for every track, never near full scale.
	double dSum = 0.0;
	for (size_t i = 0; i < uiLength; ++i)
		dSum += 0.5 * (track.m_vecLeft[i] * track.m_vecLeft[i] + track.m_vecRight[i] * track.m_vecRight[i]);
	const double dRms = std::sqrt(dSum / static_cast<double>(uiLength));
	const float fPeak = std::max(PeakLevel(track.m_vecLeft), PeakLevel(track.m_vecRight));
	// A silent track would divide by zero below. It is left as it is, and ComposeTrack still
	// reports success.
	if (dRms <= 0.0 || fPeak <= 0.0f)
		return;
	// The smaller gain wins. An RMS of 0.2 with a peak of 1.5 asks for 0.6, but the peak allows
	// only 0.567. The fades below can only lower the result.
	const float fGain = std::min(static_cast<float>(0.12 / dRms), 0.85f / fPeak);

	// The closing fade runs over the final chord and reaches silence before
	// the file ends.
	const double dFadeStart = dFadeEnd - kFinalFadeSeconds;
	for (size_t i = 0; i < uiLength; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		double dFade = 1.0;
		if (dTime >= dFadeEnd)
			dFade = 0.0;
		else if (dTime > dFadeStart)
		{
			const double dPosition = (dTime - dFadeStart) / kFinalFadeSeconds;
			// A half cosine from 1 to 0, passing 0.5 midway, without a sudden change of slope at
			// either end.
			dFade = 0.5 + 0.5 * std::cos(kPi * dPosition);
		}
		// Ten milliseconds of fade-in from zero prevent a click at the start.
		const double dFadeIn = std::min(1.0, dTime / 0.01);
		const float fScale = fGain * static_cast<float>(dFade * dFadeIn);
		track.m_vecLeft[i] *= fScale;
		track.m_vecRight[i] *= fScale;
	}
}
}

// An unknown name leaves track untouched; a known one replaces its contents. The score must be
// written before rendering, because it also supplies the start of the ending.
bool ComposeTrack(const std::string& strName, StereoTrack& track)
{
	for (const TrackPlan& plan : TrackPlans())
	{
		if (strName != plan.m_pszName)
			continue;
		double dEndingStart = 0.0;
		const std::vector<NoteEvent> vecEvents = WriteScore(plan, dEndingStart);
		Render(plan, vecEvents, dEndingStart, track);
		return true;
	}
	return false;
}

// Names come in table order, and ComposeTrack accepts each of them.
std::vector<std::string> ListTrackNames()
{
	std::vector<std::string> vecNames;
	for (const TrackPlan& plan : TrackPlans())
		vecNames.emplace_back(plan.m_pszName);
	return vecNames;
}
