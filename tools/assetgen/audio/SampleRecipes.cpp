/*
 * Builds short mono sound effects from arithmetic alone: a name is looked up in a table whose row
 * gives a length, a noise seed and a builder function. The builder adds tones, noise bursts,
 * sweeps and voices into one silent buffer, so layers can overlap freely. Those layers share one
 * noise source, so adding, moving or lengthening a noisy layer changes the noise that later ones
 * receive. The finished buffer then has its offset removed, its loudness levelled and its edges
 * faded, in that order, which makes gains inside a builder matter only relative to each other.
 */
#include "tools/assetgen/audio/SampleRecipes.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/audio/Synth.h"

namespace
{
constexpr double kRate = static_cast<double>(kSampleRateHz);

// Loudness every effect is brought to, and the peak no effect exceeds.
constexpr float kTargetRms = 0.2f;
// 0.89 is about 1 dB below full scale; the RMS target of 0.2 is about 14 dB below it.
constexpr float kPeakCeiling = 0.89f;

// One sound under construction: its samples and its own noise source.
struct SampleCanvas
{
	SampleCanvas(double dSeconds, uint32_t uiSeed)
		: m_vecSamples(static_cast<size_t>(dSeconds * kRate), 0.0f), m_noise(uiSeed)
	{
	}

	// Negative times are clamped before the cast, because converting a negative double to an
	// unsigned type is undefined. A time past the end gives an index that Add ignores.
	size_t Index(double dTime) const { return static_cast<size_t>(std::max(0.0, dTime) * kRate); }
	// Mixing is plain addition. Samples beyond the end are dropped, so a helper may run a decay
	// longer than the canvas without checking.
	void Add(size_t uiIndex, float fValue)
	{
		if (uiIndex < m_vecSamples.size())
			m_vecSamples[uiIndex] += fValue;
	}
	size_t Size() const { return m_vecSamples.size(); }

	std::vector<float> m_vecSamples;
	CNoiseSource m_noise;
};

// Frequency of an exponential glide from f0 to f1 over the duration.
double Glide(double dF0, double dF1, double dTime, double dDuration)
{
	// Equal time steps multiply the frequency by equal ratios, so the pitch moves evenly to the
	// ear: 400 to 100 Hz passes 200 Hz at half time. Both frequencies must be above zero and the
	// duration must not be zero. After the duration the result stays at f1.
	const double dPosition = std::clamp(dTime / dDuration, 0.0, 1.0);
	return dF0 * std::pow(dF1 / dF0, dPosition);
}

enum EWave
{
	eWaveSine,
	eWaveTriangle,
	eWaveSaw,
	eWaveSquare
};

// The phase is in cycles and the increment in cycles per sample; just the two band-limited shapes
// use the increment. The sine is the default case.
float Wave(EWave eWave, double dPhase, double dIncrement)
{
	switch (eWave)
	{
	case eWaveTriangle:
		return TriangleWave(dPhase);
	case eWaveSaw:
		return BandLimitedSaw(dPhase, dIncrement);
	case eWaveSquare:
		return BandLimitedSquare(dPhase, dIncrement);
	default:
		return SineWave(dPhase);
	}
}

// A tone gliding from f0 to f1, shaped by attack and exponential decay.
void AddTone(SampleCanvas& canvas, double dStart, double dDuration, double dF0, double dF1, EWave eWave,
             double dAttack, double dDecay, float fGain, double dLowPass = 0.0)
{
	CPhase phase;
	COnePoleLowPass lowPass;
	// A cut-off of 0 means no filter: the filter still gets a valid setting just under half the
	// sample rate, but the loop then bypasses it.
	lowPass.SetCutoff(dLowPass > 0.0 ? dLowPass : kRate * 0.45, kRate);
	const size_t uiFirst = canvas.Index(dStart);
	const size_t uiCount = static_cast<size_t>(dDuration * kRate);
	for (size_t i = 0; i < uiCount; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		const double dFrequency = Glide(dF0, dF1, dTime, dDuration);
		const double dPhase = phase.Step(dFrequency, kRate);
		// The envelope is applied before the optional low-pass, so the filter also rounds off a
		// sharp attack.
		float fValue = Wave(eWave, dPhase, dFrequency / kRate) * AttackDecay(dTime, dAttack, dDecay);
		if (dLowPass > 0.0)
			fValue = lowPass.Process(fValue);
		canvas.Add(uiFirst + i, fValue * fGain);
	}
}

// A burst of noise through a band (either edge 0 leaves that side open).
void AddNoiseBurst(SampleCanvas& canvas, double dStart, double dDuration, double dAttack, double dDecay,
                   double dLowCut, double dHighCut, float fGain)
{
	CBiquad highPass, lowPass;
	// An open side gets a stand-by frequency, and its filter is skipped in the loop. A Q of 0.707
	// gives the Butterworth response, flat up to the edge without a bump.
	highPass.SetHighPass(dLowCut > 0.0 ? dLowCut : 10.0, 0.707, kRate);
	lowPass.SetLowPass(dHighCut > 0.0 ? dHighCut : kRate * 0.45, 0.707, kRate);
	const size_t uiFirst = canvas.Index(dStart);
	const size_t uiCount = static_cast<size_t>(dDuration * kRate);
	for (size_t i = 0; i < uiCount; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		// Noise is drawn for the whole duration, even where the canvas has already ended, so
		// changing the duration shifts the noise seen by later layers.
		float fValue = canvas.m_noise.Next();
		if (dLowCut > 0.0)
			fValue = highPass.Process(fValue);
		if (dHighCut > 0.0)
			fValue = lowPass.Process(fValue);
		// Unlike in AddTone, the envelope comes after the filters, so it also shapes their
		// ringing.
		canvas.Add(uiFirst + i, fValue * AttackDecay(dTime, dAttack, dDecay) * fGain);
	}
}

// Noise through a resonant band-pass whose centre glides from f0 to f1.
void AddNoiseSweep(SampleCanvas& canvas, double dStart, double dDuration, double dF0, double dF1,
                   double dResonance, double dAttack, double dDecay, float fGain, bool bLowPass = false)
{
	CStateVariableFilter filter;
	const size_t uiFirst = canvas.Index(dStart);
	const size_t uiCount = static_cast<size_t>(dDuration * kRate);
	for (size_t i = 0; i < uiCount; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		// The cut-off is set anew for each sample while the filter keeps its state, which lets the
		// centre move without steps.
		filter.SetCutoff(Glide(dF0, dF1, dTime, dDuration), dResonance, kRate);
		filter.Process(canvas.m_noise.Next());
		// Both outputs come from the same filter. The low-pass one keeps everything under the
		// moving edge and so gives a rumble that darkens, where the band-pass gives a whistle-like
		// sweep.
		const float fValue = bLowPass ? filter.LowPass() : filter.BandPass();
		canvas.Add(uiFirst + i, fValue * AttackDecay(dTime, dAttack, dDecay) * fGain);
	}
}

// Low body blow: a sine whose pitch drops quickly.
void AddThump(SampleCanvas& canvas, double dStart, double dF0, double dF1, double dDecay, float fGain)
{
	// The length follows from the decay, so callers give no duration and a slower decay is not cut
	// short.
	const double dDuration = dDecay * 7.0;
	CPhase phase;
	const size_t uiFirst = canvas.Index(dStart);
	const size_t uiCount = static_cast<size_t>(dDuration * kRate);
	for (size_t i = 0; i < uiCount; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		// The pitch approaches f1 with a time constant of half the decay, so most of the drop
		// happens at the very start. For 75 to 32 Hz with a decay of 0.22 s it is at about 48 Hz
		// after 0.11 s.
		const double dFrequency = dF1 + (dF0 - dF1) * std::exp(-dTime / (dDecay * 0.5));
		const double dPhase = phase.Step(dFrequency, kRate);
		canvas.Add(uiFirst + i, SineWave(dPhase) * AttackDecay(dTime, 0.002, dDecay) * fGain);
	}
}

// Struck metal: a few inharmonic partials that die away at different rates.
void AddMetalHit(SampleCanvas& canvas, double dStart, double dBase, double dDecay, float fGain)
{
	// The ratios are not whole numbers, so the partials do not fuse into one musical pitch. Higher
	// ones are quieter and shorter: the decay is divided by 1, 1.5, 2 and 2.5, turning 0.035 s
	// into 0.014 s for the last. Both arrays must keep as many entries as the loop counts.
	static const double kRatios[] = {1.0, 2.32, 3.41, 4.97};
	static const float kLevels[] = {1.0f, 0.6f, 0.4f, 0.25f};
	for (int i = 0; i < 4; ++i)
		AddTone(canvas, dStart, dDecay * 7.0, dBase * kRatios[i], dBase * kRatios[i], eWaveSine, 0.0005,
		        dDecay / (1.0 + 0.5 * i), fGain * kLevels[i]);
}

// Bell-like chime note.
void AddChime(SampleCanvas& canvas, double dStart, double dFrequency, double dDecay, float fGain)
{
	// The upper partials decay two and four times as fast as the fundamental, so the strike is
	// bright and the ring pure. Their lengths shrink to match: 4 decays at half the decay is still
	// 8 of that partial's own.
	AddTone(canvas, dStart, dDecay * 7.0, dFrequency, dFrequency, eWaveSine, 0.002, dDecay, fGain);
	AddTone(canvas, dStart, dDecay * 4.0, dFrequency * 2.0, dFrequency * 2.0, eWaveSine, 0.002, dDecay * 0.5, fGain * 0.35f);
	AddTone(canvas, dStart, dDecay * 2.0, dFrequency * 2.76, dFrequency * 2.76, eWaveSine, 0.001, dDecay * 0.25, fGain * 0.2f);
}

// The values that tell one firearm from another, while AddGunshot holds the fixed timing. The
// constants further down fill the fields by position, so reordering them here would silently
// change the shots. Gains are relative to the blast, which has gain 1.
struct GunshotShape
{
	float m_fCrack;           // sharp leading transient
	double m_dCrackCut;       // its high-pass edge
	double m_dBodyCut;        // low-pass edge of the blast
	double m_dBodyDecay;
	// The pitch the thump settles on; it starts an octave higher.
	double m_dThumpFrequency;
	double m_dThumpDecay;
	float m_fThump;
	double m_dTailDecay;      // the room answering
	float m_fTail;
};

// Crack, blast and thump start together, and the duller tail follows 10 ms later. With kRifleShot
// the blast lasts 0.035 * 7 = 0.245 s, the thump falls from 220 to 110 Hz, and the tail runs for
// 0.12 * 6 = 0.72 s, so the shot needs about 0.73 s of canvas.
void AddGunshot(SampleCanvas& canvas, double dStart, const GunshotShape& shape)
{
	AddNoiseBurst(canvas, dStart, 0.03, 0.0002, 0.004, shape.m_dCrackCut, 0.0, shape.m_fCrack);
	AddNoiseBurst(canvas, dStart, shape.m_dBodyDecay * 7.0, 0.0008, shape.m_dBodyDecay, 80.0, shape.m_dBodyCut, 1.0f);
	AddThump(canvas, dStart, shape.m_dThumpFrequency * 2.0, shape.m_dThumpFrequency, shape.m_dThumpDecay, shape.m_fThump);
	AddNoiseBurst(canvas, dStart + 0.01, shape.m_dTailDecay * 6.0, 0.01, shape.m_dTailDecay, 150.0, 900.0, shape.m_fTail);
}

// A laser or blaster bolt: a frequency-modulated tone gliding down.
void AddZap(SampleCanvas& canvas, double dStart, double dDuration, double dF0, double dF1, double dRatio,
            double dIndex, double dDecay, float fGain)
{
	// The modulator runs at a fixed ratio to the carrier, so the side bands follow the glide and
	// the timbre keeps its character as the pitch falls.
	CPhase carrier, modulator;
	// Softens the upper side bands, which would otherwise fold back as hiss.
	COnePoleLowPass lowPass;
	lowPass.SetCutoff(7000.0, kRate);
	const size_t uiFirst = canvas.Index(dStart);
	const size_t uiCount = static_cast<size_t>(dDuration * kRate);
	for (size_t i = 0; i < uiCount; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		const double dFrequency = Glide(dF0, dF1, dTime, dDuration);
		// This envelope scales the modulation as well as the loudness, so a bolt starts bright and
		// ends close to a plain sine.
		const float fEnvelope = AttackDecay(dTime, 0.002, dDecay);
		// The index is in radians; phases are in cycles.
		const double dModulation = dIndex / kTwoPi * fEnvelope * SineWave(modulator.Step(dFrequency * dRatio, kRate));
		// The modulation shifts the carrier's phase rather than its frequency. An index of 3
		// radians moves it by at most 3 / 6.283, about 0.48 cycles.
		const double dPhase = carrier.Step(dFrequency, kRate) + dModulation;
		canvas.Add(uiFirst + i, lowPass.Process(SineWave(dPhase)) * fEnvelope * fGain);
	}
}

// A buzzing energy beam: two beating saws, ring-modulated, through a
// closing band-pass.
void AddBeam(SampleCanvas& canvas, double dStart, double dDuration, double dBase, double dRing, double dF0,
             double dF1, float fGain)
{
	CPhase first, second, ring;
	CStateVariableFilter filter;
	const size_t uiFirst = canvas.Index(dStart);
	const size_t uiCount = static_cast<size_t>(dDuration * kRate);
	for (size_t i = 0; i < uiCount; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		// The second saw is 1.3 percent sharp; at a base of 330 Hz the pair beats about 4.3 times
		// a second.
		const float fSource = 0.5f * (first.StepSaw(dBase, kRate) + second.StepSaw(dBase * 1.013, kRate));
		// The ring factor swings between 0.2 and 1.0. It does not change sign, so the original
		// buzz stays audible beside the side tones.
		const float fRinged = fSource * (0.6f + 0.4f * SineWave(ring.Step(dRing, kRate)));
		filter.SetCutoff(Glide(dF0, dF1, dTime, dDuration), 0.7, kRate);
		filter.Process(fRinged);
		// The release stays at 1 for the first half and then falls to 0 at the end. It is squared
		// below, so three quarters of the way through the gain is 0.25.
		const double dRelease = std::clamp((dDuration - dTime) / (dDuration * 0.5), 0.0, 1.0);
		const float fEnvelope = static_cast<float>(std::min(1.0, dTime / 0.006) * dRelease * dRelease);
		canvas.Add(uiFirst + i, (filter.BandPass() + 0.3f * filter.LowPass()) * fEnvelope * fGain);
	}
}

// Centre frequencies in Hz of the three resonances that make up one vowel.
struct Formants
{
	double m_dF1, m_dF2, m_dF3;
};

// A voiced cry: a jittered glottal buzz plus breath through three vowel
// formants. Pitch follows a rise then a fall; the vowel moves from the
// first to the second set of formants.
void AddVoice(SampleCanvas& canvas, double dStart, double dDuration, double dPitch, double dPitchRise,
              double dPitchFall, const Formants& from, const Formants& to, float fBreath, float fGrowl, float fGain)
{
	CPhase glottis, growl;
	COnePoleLowPass glottalTilt, jitterSmooth;
	glottalTilt.SetCutoff(1800.0, kRate);
	jitterSmooth.SetCutoff(25.0, kRate);
	CStateVariableFilter formant1, formant2, formant3;
	// A throat passes little above the third formant.
	COnePoleLowPass mouth;
	mouth.SetCutoff(3500.0, kRate);
	const size_t uiFirst = canvas.Index(dStart);
	const size_t uiCount = static_cast<size_t>(dDuration * kRate);
	for (size_t i = 0; i < uiCount; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		const double dPosition = dTime / dDuration;
		// The rise is half a sine wave that is over at 40 percent of the cry; from there just the
		// squared fall is left. With a pitch of 135, a rise of 0.25 and a fall of 0.45, the cry is
		// near 160 Hz at one fifth of its length and near 74 Hz at its end, before jitter.
		const double dContour = 1.0 + dPitchRise * std::sin(kPi * std::min(1.0, dPosition * 2.5)) * (1.0 - dPosition)
		                        - dPitchFall * dPosition * dPosition;
		// The noise is smoothed to a slow drift before it bends the pitch. Used raw, it would be
		// heard as hiss rather than as an unsteady voice.
		const double dJitter = 1.0 + 0.08 * jitterSmooth.Process(canvas.m_noise.Next());
		// The same jittered pitch drives the buzz and, at half speed, the growl, so the flutter
		// stays locked to the voice and dims alternate pulses. A growl of 0.45 makes the gain
		// swing between 0.55 and 1.0.
		const double dFrequency = dPitch * dContour * dJitter;
		float fBuzz = glottalTilt.Process(glottis.StepSaw(dFrequency, kRate));
		// A subharmonic flutter roughens the voice (a strained grunt).
		fBuzz *= 1.0f - fGrowl * (0.5f + 0.5f * SineWave(growl.Step(dFrequency * 0.5, kRate)));
		const float fSource = fBuzz + fBreath * canvas.m_noise.Next();

		// The vowel holds its first shape for about 14 percent of the cry and reaches the second
		// at about 86 percent, so both are heard before and after the change.
		const double dMorph = std::clamp(dPosition * 1.4 - 0.2, 0.0, 1.0);
		formant1.SetCutoff(from.m_dF1 + (to.m_dF1 - from.m_dF1) * dMorph, 0.93, kRate);
		formant2.SetCutoff(from.m_dF2 + (to.m_dF2 - from.m_dF2) * dMorph, 0.94, kRate);
		formant3.SetCutoff(from.m_dF3 + (to.m_dF3 - from.m_dF3) * dMorph, 0.95, kRate);
		// The three resonators work side by side on the same source. Chaining them would let each
		// one remove what the next needs.
		formant1.Process(fSource);
		formant2.Process(fSource);
		formant3.Process(fSource);
		const float fVoice = mouth.Process(formant1.BandPass() + 0.6f * formant2.BandPass() + 0.3f * formant3.BandPass());

		const double dAttack = std::min(1.0, dTime / 0.03);
		// The release begins at 55 percent of the duration; being squared, it is already down to a
		// quarter halfway through.
		const double dRelease = std::clamp((1.0 - dPosition) / 0.45, 0.0, 1.0);
		canvas.Add(uiFirst + i, fVoice * static_cast<float>(dAttack * dRelease * dRelease) * fGain);
	}
}

// Insect-like clicking: short resonant ticks whose rate slows down.
void AddChitter(SampleCanvas& canvas, double dStart, double dDuration, double dRate0, double dRate1,
                double dCentre, float fGain)
{
	double dTime = 0.0;
	// Both rates must be above zero, or time would not move forward and the loop would not end.
	while (dTime < dDuration)
	{
		const double dFade = 1.0 - dTime / dDuration;
		const double dCentreHere = dCentre * canvas.m_noise.Range(0.8f, 1.25f);
		// Each tick is a 12 ms sweep around its own slightly shifted centre. The linear fade
		// brings the last ticks close to silence.
		AddNoiseSweep(canvas, dStart + dTime, 0.012, dCentreHere, dCentreHere * 0.8, 0.9, 0.0005, 0.0025,
		              fGain * static_cast<float>(dFade) * canvas.m_noise.Range(0.6f, 1.0f));
		// The gap is one over the current rate, varied by up to a fifth. Going from 38 to 14 ticks
		// a second, it widens from about 26 to about 71 ms.
		dTime += 1.0 / Glide(dRate0, dRate1, dTime, dDuration) * canvas.m_noise.Range(0.8f, 1.2f);
	}
}

// Gravel: many small noise grains scattered over a span, thinning out.
void AddGrains(SampleCanvas& canvas, double dStart, double dSpan, int iCount, double dLowCentre,
               double dHighCentre, float fGain)
{
	for (int i = 0; i < iCount; ++i)
	{
		// The exponent crowds the grains towards the start: a draw of 0.5 lands at 0.33 of the
		// span.
		const double dPosition = std::pow(canvas.m_noise.NextUnit(), 1.6);
		const double dCentre = canvas.m_noise.Range(static_cast<float>(dLowCentre), static_cast<float>(dHighCentre));
		// Late grains are also quieter, down to 0.3 of the gain at the end of the span.
		AddNoiseSweep(canvas, dStart + dPosition * dSpan, 0.04, dCentre, dCentre * 0.7, 0.6, 0.0005,
		              canvas.m_noise.Range(0.004f, 0.012f), fGain * static_cast<float>(1.0 - 0.7 * dPosition));
	}
}

// Each set can serve as the start or the end of a cry. The third formant hardly differs between
// them, so the first two carry the change of vowel.
const Formants kVowelA{730.0, 1090.0, 2440.0};
const Formants kVowelU{640.0, 1190.0, 2390.0};   // "uh"
const Formants kVowelO{570.0, 840.0, 2410.0};
const Formants kVowelOo{450.0, 800.0, 2300.0};
const Formants kVowelAe{660.0, 1720.0, 2410.0};

// ---- interface -------------------------------------------------------------

void BuildUiClick(SampleCanvas& c)
{
	AddTone(c, 0.0, 0.05, 1900.0, 1300.0, eWaveSine, 0.0005, 0.007, 0.8f);
	AddNoiseBurst(c, 0.0, 0.01, 0.0002, 0.0015, 3000.0, 0.0, 0.5f);
}

void BuildUiNegative(SampleCanvas& c)
{
	// Two steps, the second one lower. Each pairs a square with a saw a few hertz away, so they
	// beat roughly: 311 against 313.5 Hz gives 2.5 beats a second at first.
	AddTone(c, 0.0, 0.14, 311.0, 300.0, eWaveSquare, 0.004, 0.4, 0.5f, 1800.0);
	AddTone(c, 0.0, 0.14, 313.5, 302.0, eWaveSaw, 0.004, 0.4, 0.3f, 1800.0);
	AddTone(c, 0.15, 0.2, 233.0, 220.0, eWaveSquare, 0.004, 0.12, 0.5f, 1500.0);
	AddTone(c, 0.15, 0.2, 235.0, 221.5, eWaveSaw, 0.004, 0.12, 0.3f, 1500.0);
}

void BuildUiAlert(SampleCanvas& c)
{
	// B5 followed by E6, a rising fourth; the first note is still ringing when the second one
	// starts.
	AddChime(c, 0.0, 987.8, 0.09, 0.6f);
	AddChime(c, 0.12, 1318.5, 0.12, 0.7f);
}

// ---- blocks, mining, building ----------------------------------------------

void BuildBlockPlace(SampleCanvas& c)
{
	// The thump carries the weight, the dull noise the body and the short high burst the moment of
	// contact. A few grains follow 20 ms later.
	AddThump(c, 0.0, 130.0, 62.0, 0.05, 1.0f);
	AddNoiseBurst(c, 0.0, 0.12, 0.0005, 0.02, 60.0, 900.0, 0.8f);
	AddNoiseBurst(c, 0.0, 0.02, 0.0002, 0.003, 2500.0, 0.0, 0.25f);
	AddGrains(c, 0.02, 0.08, 5, 500.0, 1400.0, 0.25f);
}

void BuildBlockRemove(SampleCanvas& c)
{
	// Crumbling outweighs impact here: the thump is softer than in BuildBlockPlace, and 28 grains
	// spread over 0.32 s instead of 5 over 0.08 s.
	AddThump(c, 0.0, 110.0, 55.0, 0.06, 0.8f);
	AddNoiseBurst(c, 0.0, 0.3, 0.002, 0.07, 100.0, 1200.0, 0.5f);
	AddGrains(c, 0.0, 0.32, 28, 500.0, 2600.0, 0.6f);
}

void BuildEntityMine(SampleCanvas& c)
{
	AddMetalHit(c, 0.0, 1250.0, 0.035, 0.5f);
	AddNoiseBurst(c, 0.0, 0.02, 0.0002, 0.003, 2500.0, 0.0, 0.6f);
	AddThump(c, 0.0, 180.0, 110.0, 0.03, 0.7f);
	AddGrains(c, 0.01, 0.12, 6, 1200.0, 3000.0, 0.3f);
}

void BuildEntityMineHit(SampleCanvas& c)
{
	// A falling noise sweep takes the place of the metal ring in BuildEntityMine, and more grains
	// follow.
	AddNoiseSweep(c, 0.0, 0.08, 2200.0, 1200.0, 0.5, 0.0003, 0.012, 1.0f);
	AddThump(c, 0.0, 150.0, 80.0, 0.04, 0.7f);
	AddGrains(c, 0.015, 0.16, 10, 700.0, 2400.0, 0.45f);
}

void BuildEntityBuild(SampleCanvas& c)
{
	// Three knocks come 0.13 s apart, the tone starting lower and the metal ringing higher each
	// time. From 0.36 s two tones a fifth apart then climb to three times their pitch, ending at
	// 0.56 s, just inside the canvas.
	for (int i = 0; i < 3; ++i)
	{
		const double dStart = 0.13 * i;
		AddTone(c, dStart, 0.08, 720.0 - 40.0 * i, 480.0, eWaveTriangle, 0.0005, 0.015, 0.6f);
		AddMetalHit(c, dStart, 1650.0 + 120.0 * i, 0.018, 0.25f);
		AddNoiseBurst(c, dStart, 0.03, 0.0002, 0.004, 1500.0, 5000.0, 0.35f);
	}
	AddTone(c, 0.36, 0.2, 330.0, 990.0, eWaveSaw, 0.01, 0.08, 0.25f, 2500.0);
	AddTone(c, 0.36, 0.2, 495.0, 1485.0, eWaveSine, 0.01, 0.08, 0.2f);
}

void BuildEntityLoot(SampleCanvas& c)
{
	// C6, E6, G6 and C7, a major chord played upwards. At 55 ms apart the notes overlap and blend.
	static const double kNotes[] = {1046.5, 1318.5, 1568.0, 2093.0};
	for (int i = 0; i < 4; ++i)
	{
		AddTone(c, 0.055 * i, 0.25, kNotes[i], kNotes[i], eWaveTriangle, 0.002, 0.06, 0.45f);
		AddChime(c, 0.055 * i, kNotes[i], 0.05, 0.3f);
	}
	AddNoiseBurst(c, 0.16, 0.2, 0.01, 0.05, 6000.0, 0.0, 0.08f);
}

void BuildEntityLevelUp(SampleCanvas& c)
{
	// C5, E5 and G5 lead up to the held C6 below. The saw is tuned 0.3 percent sharp against the
	// square to thicken each note.
	static const double kNotes[] = {523.3, 659.3, 784.0};
	for (int i = 0; i < 3; ++i)
	{
		AddTone(c, 0.1 * i, 0.12, kNotes[i], kNotes[i], eWaveSquare, 0.004, 0.2, 0.35f, 3000.0);
		AddTone(c, 0.1 * i, 0.12, kNotes[i] * 1.003, kNotes[i] * 1.003, eWaveSaw, 0.004, 0.2, 0.2f, 3000.0);
	}
	// The held top note with a gentle vibrato, over its chord.
	CPhase phase, vibrato;
	COnePoleLowPass lowPass;
	lowPass.SetCutoff(3500.0, kRate);
	const size_t uiFirst = c.Index(0.3);
	// The note lasts to the end of the canvas, so its length follows the recipe table. Comparing
	// the sum avoids a subtraction that would wrap if the canvas were shorter than the start time.
	for (size_t i = 0; i + uiFirst < c.Size(); ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		// The vibrato reaches about 6.3 Hz to either side, six times a second, and grows in over
		// 0.2 s so that the note starts steady.
		const double dFrequency = 1046.5 * (1.0 + 0.006 * SineWave(vibrato.Step(6.0, kRate)) * std::min(1.0, dTime / 0.2));
		const float fValue = lowPass.Process(0.6f * phase.StepSquare(dFrequency, kRate));
		c.Add(uiFirst + i, fValue * AttackDecay(dTime, 0.006, 0.25) * 0.5f);
	}
	AddChime(c, 0.3, 784.0, 0.25, 0.25f);
	AddChime(c, 0.3, 659.3, 0.25, 0.25f);
}

// ---- environment -----------------------------------------------------------

void BuildEnvExplosion(SampleCanvas& c)
{
	AddThump(c, 0.0, 75.0, 32.0, 0.22, 1.0f);
	// The main roar: a low-pass whose edge closes from 4200 to 140 Hz, passing about 767 Hz after
	// 0.7 s, so the blast starts bright and sinks into a rumble.
	AddNoiseSweep(c, 0.0, 1.4, 4200.0, 140.0, 0.3, 0.003, 0.3, 1.4f, true);
	AddNoiseBurst(c, 0.0, 0.05, 0.0003, 0.008, 1500.0, 0.0, 0.5f);
	AddGrains(c, 0.03, 0.7, 30, 400.0, 3200.0, 0.35f);
}

void BuildEnvTeleporter(SampleCanvas& c)
{
	const double dDuration = 1.05;
	CPhase low, high, shimmer, tremolo;
	const size_t uiCount = std::min(c.Size(), static_cast<size_t>(dDuration * kRate));
	for (size_t i = 0; i < uiCount; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		// The glide is done at 85 percent of the duration and then holds 1400 Hz while the sound
		// fades.
		const double dFrequency = Glide(180.0, 1400.0, dTime, dDuration * 0.85);
		// A phase shift of at most 0.8 radians. The ratio of 3.01 is just off a whole number, so
		// the overtones drift slowly instead of standing still.
		const double dShimmer = 0.8 / kTwoPi * SineWave(shimmer.Step(dFrequency * 3.01, kRate));
		const float fVoice = SineWave(low.Step(dFrequency, kRate) + dShimmer)
		                     + 0.5f * SineWave(high.Step(dFrequency * 1.5, kRate));
		// The tremolo speeds up from 11 to about 21.5 Hz and moves the gain between 0.3 and 1.0.
		const float fTremolo = 0.65f + 0.35f * SineWave(tremolo.Step(11.0 + 10.0 * dTime, kRate));
		const double dAttack = std::min(1.0, dTime / 0.25);
		const double dRelease = std::clamp((dDuration - dTime) / 0.35, 0.0, 1.0);
		c.Add(i, fVoice * fTremolo * static_cast<float>(dAttack * dRelease) * 0.5f);
	}
	AddNoiseSweep(c, 0.0, dDuration, 400.0, 5000.0, 0.85, 0.3, 0.5, 0.5f);
	AddChime(c, 0.82, 1760.0, 0.08, 0.25f);
}

void BuildEnvHumanAlarm(SampleCanvas& c)
{
	// A two-tone klaxon: each tone runs continuously, and the two swap with
	// short cross-fades so the switch does not click.
	const double dHalfCycle = 0.2;
	CPhase high, low, highBuzz, lowBuzz;
	COnePoleLowPass lowPass;
	lowPass.SetCutoff(2600.0, kRate);
	for (size_t i = 0; i < c.Size(); ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		const double dInCycle = std::fmod(dTime, 2.0 * dHalfCycle);
		const double dSwitch = 0.006;
		// Signed distance to the nearest switch: positive while the high tone
		// has the turn.
		const double dDistance = dInCycle < dHalfCycle ? std::min(dInCycle, dHalfCycle - dInCycle)
		                                               : -std::min(dInCycle - dHalfCycle, 2.0 * dHalfCycle - dInCycle);
		// At a switch both tones have weight 0.5, and 3 ms to either side one has taken over
		// fully. The two weights always add up to 1.
		const double dHighWeight = std::clamp(0.5 + dDistance / dSwitch, 0.0, 1.0);
		const float fHigh = high.StepSquare(880.0, kRate) + 0.5f * highBuzz.StepSaw(882.0, kRate);
		const float fLow = low.StepSquare(660.0, kRate) + 0.5f * lowBuzz.StepSaw(661.5, kRate);
		const float fMix = static_cast<float>(dHighWeight) * fHigh + static_cast<float>(1.0 - dHighWeight) * fLow;
		// The sound is down to zero at 1.2 s, exactly three full cycles, so it does not stop in
		// the middle of a tone.
		const double dRelease = std::clamp((1.2 - dTime) / 0.08, 0.0, 1.0);
		c.Add(i, lowPass.Process(fMix) * static_cast<float>(std::min(1.0, dTime / 0.01) * dRelease) * 0.4f);
	}
}

// ---- death cries -----------------------------------------------------------

void BuildDeathAlienWorker(SampleCanvas& c)
{
	AddChitter(c, 0.0, 0.55, 38.0, 14.0, 3200.0, 0.9f);
	AddZap(c, 0.02, 0.5, 1400.0, 480.0, 0.51, 3.0, 0.16, 0.35f);
}

void BuildDeathAlienWarrior(SampleCanvas& c)
{
	// A gurgling roar: a low buzz whose loudness wobbles with slow noise,
	// through a throat resonance.
	CPhase buzz;
	COnePoleLowPass gurgle;
	gurgle.SetCutoff(30.0, kRate);
	CStateVariableFilter throat;
	const double dDuration = 0.95;
	const size_t uiCount = std::min(c.Size(), static_cast<size_t>(dDuration * kRate));
	for (size_t i = 0; i < uiCount; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		const double dFrequency = Glide(105.0, 52.0, dTime, dDuration);
		// Smoothing leaves the noise small, hence the factor of 4. The offset keeps the buzz from
		// dropping out, and the cap below holds the gain between 0.5 and 1.5.
		const float fWobble = 0.5f + 4.0f * std::fabs(gurgle.Process(c.m_noise.Next()));
		const float fSource = buzz.StepSaw(dFrequency, kRate) * std::min(1.5f, fWobble) + 0.25f * c.m_noise.Next();
		throat.SetCutoff(Glide(720.0, 380.0, dTime, dDuration), 0.85, kRate);
		throat.Process(fSource);
		const double dAttack = std::min(1.0, dTime / 0.04);
		const double dRelease = std::clamp((dDuration - dTime) / 0.5, 0.0, 1.0);
		c.Add(i, (throat.BandPass() + 0.4f * throat.LowPass()) * static_cast<float>(dAttack * dRelease) * 0.7f);
	}
	AddChitter(c, 0.05, 0.4, 22.0, 10.0, 1800.0, 0.35f);
}

void BuildDeathAlienScout(SampleCanvas& c)
{
	// A thin shriek with a fast flutter, rising then collapsing.
	CPhase voice, flutter;
	CStateVariableFilter filter;
	const double dDuration = 0.55;
	const size_t uiCount = std::min(c.Size(), static_cast<size_t>(dDuration * kRate));
	for (size_t i = 0; i < uiCount; ++i)
	{
		const double dTime = static_cast<double>(i) / kRate;
		const double dPosition = dTime / dDuration;
		// The two branches meet at 2200 Hz, so the pitch has no jump: it rises in a line from 1600
		// Hz for a quarter of the cry, then falls exponentially to 660 Hz.
		const double dContour = dPosition < 0.25 ? 1600.0 + 2400.0 * dPosition : 2200.0 * std::pow(0.3, (dPosition - 0.25) / 0.75);
		const double dFrequency = dContour * (1.0 + 0.05 * SineWave(flutter.Step(27.0, kRate)));
		// The phase is stepped once and shared by sine and saw. Stepping it for each of them would
		// double the pitch.
		const double dPhase = voice.Step(dFrequency, kRate);
		const float fSource = 0.6f * SineWave(dPhase) + 0.4f * BandLimitedSaw(dPhase, dFrequency / kRate);
		// The filter edge stays at 1.5 times the pitch, so the saw's overtones are damped equally
		// throughout the shriek.
		filter.SetCutoff(dFrequency * 1.5, 0.5, kRate);
		filter.Process(fSource);
		const double dAttack = std::min(1.0, dTime / 0.02);
		const double dRelease = std::clamp((dDuration - dTime) / 0.25, 0.0, 1.0);
		c.Add(i, filter.LowPass() * static_cast<float>(dAttack * dRelease) * 0.6f);
	}
	AddChitter(c, 0.25, 0.3, 45.0, 20.0, 4200.0, 0.4f);
}

void BuildDeathAlienEngineer(SampleCanvas& c)
{
	// Wet bubbling: quick upward bloops at uneven intervals over a warble.
	double dTime = 0.0;
	while (dTime < 0.6)
	{
		// Each bloop starts lower on average than the one before and rises to 2.6 times its own
		// start.
		const double dBase = c.m_noise.Range(220.0f, 420.0f) * (1.0 - 0.5 * dTime);
		AddTone(c, dTime, 0.06, dBase, dBase * 2.6, eWaveSine, 0.002, 0.018, 0.8f * static_cast<float>(1.0 - dTime));
		// The step is well above zero, so the loop ends after roughly 9 to 18 bloops.
		dTime += c.m_noise.Range(0.035f, 0.07f);
	}
	AddZap(c, 0.0, 0.75, 520.0, 140.0, 0.5, 4.0, 0.22, 0.45f);
}

void BuildDeathHumanSoldier(SampleCanvas& c)
{
	// The values after the duration are pitch, rise and fall. The human cries differ in these, in
	// their pair of vowels and in the amounts of breath and growl.
	AddVoice(c, 0.0, 0.55, 135.0, 0.25, 0.45, kVowelA, kVowelU, 0.25f, 0.15f, 1.0f);
}

void BuildDeathHumanEngineer(SampleCanvas& c)
{
	AddVoice(c, 0.0, 0.6, 170.0, 0.3, 0.5, kVowelAe, kVowelOo, 0.3f, 0.05f, 1.0f);
}

void BuildDeathHumanHeavy(SampleCanvas& c)
{
	// The lowest pitch and the strongest growl of the human cries. The thump at 0.6 s lands while
	// the voice is already fading.
	AddVoice(c, 0.0, 0.8, 92.0, 0.2, 0.4, kVowelO, kVowelU, 0.35f, 0.45f, 1.0f);
	AddThump(c, 0.6, 90.0, 50.0, 0.06, 0.3f);
}

// ---- alien weapons (energy) ------------------------------------------------

void BuildAlienBlasterPistol(SampleCanvas& c)
{
	AddZap(c, 0.0, 0.2, 1700.0, 380.0, 1.5, 2.5, 0.06, 1.0f);
}

void BuildAlienBlasterScatterPistol(SampleCanvas& c)
{
	// Three bolts of different pitch start about 15 ms apart, so they are heard as a spread rather
	// than as one louder shot.
	AddZap(c, 0.0, 0.18, 1500.0, 420.0, 1.5, 2.0, 0.05, 0.6f);
	AddZap(c, 0.014, 0.18, 1850.0, 520.0, 1.5, 2.0, 0.05, 0.5f);
	AddZap(c, 0.029, 0.18, 1250.0, 330.0, 1.5, 2.0, 0.05, 0.5f);
	AddNoiseBurst(c, 0.0, 0.1, 0.001, 0.02, 1500.0, 6000.0, 0.25f);
}

void BuildAlienBlasterRifle(SampleCanvas& c)
{
	AddZap(c, 0.0, 0.3, 2100.0, 260.0, 2.01, 3.5, 0.09, 0.9f);
	// An octave below the main bolt and barely modulated, this one adds body without more
	// brightness.
	AddZap(c, 0.0, 0.25, 1050.0, 130.0, 1.0, 0.5, 0.08, 0.4f);
}

void BuildAlienBlasterScatterRifle(SampleCanvas& c)
{
	// The two arrays are read in parallel, one bolt per entry. Each bolt falls to its top pitch
	// divided by 6.5, so 1900 Hz ends near 292 Hz.
	static const double kStarts[] = {0.0, 0.011, 0.023, 0.036};
	static const double kTops[] = {1900.0, 2300.0, 1600.0, 2050.0};
	for (int i = 0; i < 4; ++i)
		AddZap(c, kStarts[i], 0.3, kTops[i], kTops[i] / 6.5, 2.01, 3.0, 0.08, 0.45f);
	AddNoiseBurst(c, 0.0, 0.18, 0.001, 0.035, 900.0, 5000.0, 0.35f);
}

void BuildAlienBlasterHeavyRifle(SampleCanvas& c)
{
	AddZap(c, 0.0, 0.5, 1150.0, 120.0, 1.41, 5.0, 0.14, 0.9f);
	AddThump(c, 0.0, 140.0, 70.0, 0.08, 0.6f);
	AddNoiseBurst(c, 0.0, 0.15, 0.001, 0.03, 400.0, 3000.0, 0.25f);
}

void BuildAlienBlasterAutoCannon(SampleCanvas& c)
{
	// Shots are 0.11 s apart but each lasts 0.22 s, so they overlap; the last one ends at 0.44 s.
	// Each starts 50 Hz lower than the one before.
	for (int i = 0; i < 3; ++i)
	{
		const double dStart = 0.11 * i;
		AddZap(c, dStart, 0.22, 950.0 - 50.0 * i, 150.0, 1.41, 4.0, 0.06, 0.8f);
		AddThump(c, dStart, 150.0, 75.0, 0.05, 0.6f);
	}
}

void BuildAlienBlasterHeavyCannon(SampleCanvas& c)
{
	// The attack of 0.12 s takes up nearly the whole tone, so the charge peaks just as the bolt,
	// the thump and the sweep begin. Their start times must move together with it.
	AddTone(c, 0.0, 0.14, 200.0, 900.0, eWaveSaw, 0.12, 0.02, 0.25f, 2000.0);
	AddZap(c, 0.12, 0.75, 720.0, 45.0, 1.41, 6.0, 0.2, 0.9f);
	AddThump(c, 0.12, 110.0, 40.0, 0.15, 0.9f);
	AddNoiseSweep(c, 0.12, 0.7, 2500.0, 150.0, 0.3, 0.002, 0.18, 0.7f, true);
}

void BuildAlienLancerRifle(SampleCanvas& c)
{
	AddBeam(c, 0.0, 0.45, 330.0, 1700.0, 3200.0, 800.0, 1.0f);
	// A brief bright bolt marks the start, which the beam's own attack would leave soft.
	AddZap(c, 0.0, 0.08, 3000.0, 1500.0, 1.0, 0.3, 0.02, 0.3f);
}

void BuildAlienLancerHeavyRifle(SampleCanvas& c)
{
	AddBeam(c, 0.0, 0.65, 196.0, 1100.0, 2400.0, 500.0, 1.0f);
	// A sine an octave below the beam's base supplies weight that the band-pass takes out of the
	// beam.
	AddTone(c, 0.0, 0.6, 98.0, 82.0, eWaveSine, 0.01, 0.2, 0.4f);
	AddZap(c, 0.0, 0.1, 2200.0, 900.0, 1.0, 0.5, 0.03, 0.3f);
}

void BuildAlienLancerSniperRifle(SampleCanvas& c)
{
	// Charges with a rising whine, then discharges in a sharp bright bolt.
	AddTone(c, 0.0, 0.36, 400.0, 2600.0, eWaveSine, 0.33, 0.01, 0.3f);
	// Nearly an octave above the first whine. Both take 0.33 s to swell, so the charge is at its
	// height just before the discharge at 0.35 s.
	AddTone(c, 0.0, 0.36, 803.0, 5200.0, eWaveTriangle, 0.33, 0.01, 0.1f);
	AddNoiseBurst(c, 0.35, 0.03, 0.0002, 0.004, 3000.0, 0.0, 0.8f);
	AddZap(c, 0.35, 0.4, 3200.0, 420.0, 2.5, 4.0, 0.09, 0.8f);
	AddBeam(c, 0.35, 0.3, 440.0, 2300.0, 4500.0, 1200.0, 0.4f);
}

// ---- human weapons (firearms) ----------------------------------------------

const GunshotShape kPistolShot{0.7f, 2500.0, 2200.0, 0.025, 160.0, 0.03, 0.6f, 0.06, 0.25f};
const GunshotShape kAutoPistolShot{0.6f, 2800.0, 2600.0, 0.018, 180.0, 0.025, 0.5f, 0.05, 0.2f};
const GunshotShape kRifleShot{0.9f, 2500.0, 3000.0, 0.035, 110.0, 0.05, 0.8f, 0.12, 0.3f};
// The lowest blast edge and the longest blast decay of the set, which makes a broad, dull boom.
const GunshotShape kScatterShot{0.6f, 2000.0, 1400.0, 0.06, 85.0, 0.07, 1.0f, 0.14, 0.35f};
const GunshotShape kCannonShot{0.5f, 2000.0, 1600.0, 0.05, 62.0, 0.09, 1.2f, 0.12, 0.35f};
// The strongest crack, the brightest blast and the longest tail of the set. The tail would run for
// 0.25 * 6 = 1.5 s, so the 1.3 s canvas cuts it.
const GunshotShape kSniperShot{1.3f, 3500.0, 4500.0, 0.03, 95.0, 0.045, 0.7f, 0.25, 0.3f};

void BuildHumanPistol(SampleCanvas& c)
{
	AddGunshot(c, 0.0, kPistolShot);
}

void BuildHumanAutoPistol(SampleCanvas& c)
{
	// Each shot draws fresh noise, so the three are not exact copies. At 75 ms apart, the blast of
	// one still sounds when the next begins.
	for (int i = 0; i < 3; ++i)
		AddGunshot(c, 0.075 * i, kAutoPistolShot);
}

void BuildHumanRifle(SampleCanvas& c)
{
	AddGunshot(c, 0.0, kRifleShot);
}

void BuildHumanScatterRifle(SampleCanvas& c)
{
	// Pellets leave a hair apart, smearing the blast.
	AddGunshot(c, 0.0, kScatterShot);
	// The offsets come from the canvas's own seeded noise, so the smear repeats from run to run.
	for (int i = 0; i < 4; ++i)
		AddNoiseBurst(c, c.m_noise.Range(0.002f, 0.014f), 0.05, 0.0003, 0.008, 700.0, 3500.0, 0.35f);
	// The slide racks the next shell.
	AddMetalHit(c, 0.42, 2100.0, 0.01, 0.18f);
	AddMetalHit(c, 0.5, 1800.0, 0.012, 0.2f);
}

void BuildHumanAutoCannon(SampleCanvas& c)
{
	for (int i = 0; i < 4; ++i)
	{
		AddGunshot(c, 0.12 * i, kCannonShot);
		// The clank falls midway between two shots, where the blast has weakened enough to let it
		// through.
		AddMetalHit(c, 0.12 * i + 0.06, 900.0, 0.01, 0.12f);
	}
}

void BuildHumanSniperRifle(SampleCanvas& c)
{
	AddGunshot(c, 0.0, kSniperShot);
	// Echoes off distant ground.
	AddNoiseBurst(c, 0.14, 0.3, 0.005, 0.05, 200.0, 1500.0, 0.25f);
	// The later echo is longer, duller and quieter than the first, as if from farther away.
	AddNoiseBurst(c, 0.31, 0.4, 0.01, 0.08, 150.0, 900.0, 0.15f);
}

// One table row: the lookup name, the canvas length, the noise seed and the function that fills
// the canvas.
struct SampleRecipe
{
	const char* m_pszName;
	double m_dSeconds;
	// A new seed changes the noise texture and also any pitches, times and gains a builder draws
	// from it.
	uint32_t m_uiSeed;
	void (*m_pfnBuild)(SampleCanvas&);
};

// Names must be unique, as the lookup stops at the first match. The length is a hard limit on what
// a builder can add, so it has to grow when a sound is made longer.
const SampleRecipe kRecipes[] = {
	{"block_place", 0.3, 101, BuildBlockPlace},
	{"block_remove", 0.45, 102, BuildBlockRemove},
	{"entity_mine", 0.3, 103, BuildEntityMine},
	{"entity_minehit", 0.25, 104, BuildEntityMineHit},
	{"entity_build", 0.58, 105, BuildEntityBuild},
	{"entity_loot", 0.5, 106, BuildEntityLoot},
	{"entity_levelup", 1.1, 107, BuildEntityLevelUp},
	{"entity_death_alien_worker", 0.7, 108, BuildDeathAlienWorker},
	{"entity_death_alien_warrior", 1.0, 109, BuildDeathAlienWarrior},
	{"entity_death_alien_scout", 0.6, 110, BuildDeathAlienScout},
	{"entity_death_alien_engineer", 0.8, 111, BuildDeathAlienEngineer},
	{"entity_death_human_soldier", 0.6, 112, BuildDeathHumanSoldier},
	{"entity_death_human_engineer", 0.65, 113, BuildDeathHumanEngineer},
	{"entity_death_human_heavy", 0.85, 114, BuildDeathHumanHeavy},
	{"env_explosion", 1.5, 115, BuildEnvExplosion},
	{"env_teleporter", 1.1, 116, BuildEnvTeleporter},
	{"env_humanalarm", 1.25, 117, BuildEnvHumanAlarm},
	{"ui_alert", 0.5, 118, BuildUiAlert},
	{"ui_click", 0.06, 119, BuildUiClick},
	{"ui_negative", 0.38, 120, BuildUiNegative},
	{"weapon_alien_blaster_pistol", 0.25, 201, BuildAlienBlasterPistol},
	{"weapon_alien_blaster_scatterpistol", 0.3, 202, BuildAlienBlasterScatterPistol},
	{"weapon_alien_blaster_rifle", 0.35, 203, BuildAlienBlasterRifle},
	{"weapon_alien_blaster_scatterrifle", 0.4, 204, BuildAlienBlasterScatterRifle},
	{"weapon_alien_blaster_heavyrifle", 0.55, 205, BuildAlienBlasterHeavyRifle},
	{"weapon_alien_blaster_autocannon", 0.55, 206, BuildAlienBlasterAutoCannon},
	{"weapon_alien_blaster_heavycannon", 0.95, 207, BuildAlienBlasterHeavyCannon},
	{"weapon_alien_lancer_rifle", 0.5, 208, BuildAlienLancerRifle},
	{"weapon_alien_lancer_heavyrifle", 0.7, 209, BuildAlienLancerHeavyRifle},
	{"weapon_alien_lancer_sniperrifle", 0.85, 210, BuildAlienLancerSniperRifle},
	{"weapon_human_blaster_pistol", 0.4, 301, BuildHumanPistol},
	{"weapon_human_blaster_autopistol", 0.5, 302, BuildHumanAutoPistol},
	{"weapon_human_blaster_rifle", 0.75, 303, BuildHumanRifle},
	{"weapon_human_blaster_scatterrifle", 0.62, 304, BuildHumanScatterRifle},
	{"weapon_human_blaster_autocannon", 0.9, 305, BuildHumanAutoCannon},
	{"weapon_human_blaster_sniperrifle", 1.3, 306, BuildHumanSniperRifle},
};
}

bool SynthesiseSample(const std::string& strName, std::vector<float>& vecOut)
{
	for (const SampleRecipe& recipe : kRecipes)
	{
		if (strName != recipe.m_pszName)
			continue;
		SampleCanvas canvas(recipe.m_dSeconds, recipe.m_uiSeed);
		recipe.m_pfnBuild(canvas);
		// The offset goes first because it would otherwise count towards the measured loudness.
		// The fade comes last, so that the edges are shaped at the final level.
		RemoveDcOffset(canvas.m_vecSamples, kRate);
		NormaliseLoudness(canvas.m_vecSamples, kRate, kTargetRms, kPeakCeiling);
		FadeEdges(canvas.m_vecSamples, kRate, 1.0, 4.0);
		// The samples are moved out, as the canvas is about to be destroyed. For an unknown name
		// vecOut is left as it was.
		vecOut = std::move(canvas.m_vecSamples);
		return true;
	}
	return false;
}

// Names come back in table order, and each of them is accepted by SynthesiseSample.
std::vector<std::string> ListSampleNames()
{
	std::vector<std::string> vecNames;
	for (const SampleRecipe& recipe : kRecipes)
		vecNames.emplace_back(recipe.m_pszName);
	return vecNames;
}
