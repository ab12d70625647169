/*
 * Generates and shapes sound one sample at a time, then finishes whole buffers in place. CPhase
 * hands the phase before each step to the stateless waveform functions, while the envelopes depend
 * only on the times passed in. The filters and the reverb carry history from call to call, so each
 * instance must be fed one signal, in order, once per sample. Cutoffs are turned into coefficients
 * ahead of processing, and setting them leaves that history alone. The closing functions take a
 * complete buffer, because loudness and end fades depend on all of it.
 */
#include "tools/assetgen/audio/Synth.h"

#include <algorithm>
#include <cmath>

// A zero seed is replaced because xorshift maps zero to zero and would return nothing else.
CNoiseSource::CNoiseSource(uint32_t uiSeed) : m_uiState(uiSeed != 0 ? uiSeed : 0x9E3779B9u)
{
}

uint32_t CNoiseSource::NextBits()
{
	m_uiState ^= m_uiState << 13;
	m_uiState ^= m_uiState >> 17;
	m_uiState ^= m_uiState << 5;
	return m_uiState;
}

float CNoiseSource::NextUnit()
{
	// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 itself
	// is never returned.
	return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f);
}

float CNoiseSource::Next()
{
	return NextUnit() * 2.0f - 1.0f;
}

int CNoiseSource::NextInt(int iCount)
{
	// Returns without drawing a number, so such a call does not shift the sequence that follows.
	if (iCount <= 1)
		return 0;
	return static_cast<int>(NextBits() % static_cast<uint32_t>(iCount));
}

float CNoiseSource::Range(float fLow, float fHigh)
{
	return fLow + (fHigh - fLow) * NextUnit();
}

float SineWave(double dPhase)
{
	return static_cast<float>(std::sin(kTwoPi * dPhase));
}

float TriangleWave(double dPhase)
{
	// Taking the floor also brings negative phases into range. The wave runs from -1 at phase 0
	// through 0 at 0.25 to 1 at 0.5, then back down.
	const double dFraction = dPhase - std::floor(dPhase);
	return static_cast<float>(dFraction < 0.5 ? 4.0 * dFraction - 1.0 : 3.0 - 4.0 * dFraction);
}

namespace
{
// Correction for a unit downward jump at phase 0, spread over one sample.
double PolyBlep(double dPhase, double dIncrement)
{
	if (dIncrement <= 0.0)
		return 0.0;
	if (dPhase < dIncrement)
	{
		// Just after the jump the correction climbs from -1 to 0. At phase 0 the saw is therefore
		// -1 + 1 = 0, the middle of its jump.
		const double dT = dPhase / dIncrement;
		return dT + dT - dT * dT - 1.0;
	}
	if (dPhase > 1.0 - dIncrement)
	{
		// Just before the jump dT runs from -1 to 0 and the correction from 0 to 1, pulling the
		// saw's peak down towards 0.
		const double dT = (dPhase - 1.0) / dIncrement;
		return dT * dT + dT + dT + 1.0;
	}
	return 0.0;
}
}

float BandLimitedSaw(double dPhase, double dIncrement)
{
	const double dFraction = dPhase - std::floor(dPhase);
	return static_cast<float>(2.0 * dFraction - 1.0 - PolyBlep(dFraction, dIncrement));
}

float BandLimitedSquare(double dPhase, double dIncrement, double dDuty)
{
	const double dFraction = dPhase - std::floor(dPhase);
	// Phase measured from the falling edge, wrapped into one cycle: with duty 0.25, a phase of 0.3
	// gives 1.05 and then 0.05. The rising edge adds its correction and this one subtracts it.
	double dFall = dFraction + 1.0 - dDuty;
	dFall -= std::floor(dFall);
	const double dValue = (dFraction < dDuty ? 1.0 : -1.0) + PolyBlep(dFraction, dIncrement) - PolyBlep(dFall, dIncrement);
	return static_cast<float>(dValue);
}

double CPhase::Step(double dFrequency, double dSampleRate)
{
	const double dBefore = m_dPhase;
	m_dPhase += dFrequency / dSampleRate;
	// Wrapping keeps the accumulator small, so long sounds lose no phase precision: 0.75 plus 0.5
	// becomes 0.25.
	if (m_dPhase >= 1.0)
		m_dPhase -= std::floor(m_dPhase);
	return dBefore;
}

float CPhase::StepSaw(double dFrequency, double dSampleRate)
{
	return BandLimitedSaw(Step(dFrequency, dSampleRate), dFrequency / dSampleRate);
}

float CPhase::StepSquare(double dFrequency, double dSampleRate, double dDuty)
{
	return BandLimitedSquare(Step(dFrequency, dSampleRate), dFrequency / dSampleRate, dDuty);
}

float AttackDecay(double dTime, double dAttack, double dDecay)
{
	if (dTime < 0.0)
		return 0.0f;
	// With a zero attack this branch is never taken, which avoids the division, and the sound
	// starts at full level.
	if (dTime < dAttack)
		return static_cast<float>(dTime / dAttack);
	return static_cast<float>(std::exp(-(dTime - dAttack) / dDecay));
}

float NoteEnvelope::Level(double dTime, double dHeld) const
{
	if (dTime < 0.0)
		return 0.0f;
	auto held = [this](double t) {
		if (t < m_dAttack)
			return t / m_dAttack;
		return m_dSustain + (1.0 - m_dSustain) * std::exp(-(t - m_dAttack) / m_dDecay);
	};
	if (dTime < dHeld)
		return static_cast<float>(held(dTime));
	// The release starts from the level reached at dHeld, so there is no step. With the default
	// attack of 0.01, a note held for 0.005 s releases from 0.5, not from the sustain level.
	return static_cast<float>(held(dHeld) * std::exp(-(dTime - dHeld) / m_dRelease));
}

void COnePoleLowPass::SetCutoff(double dFrequency, double dSampleRate)
{
	m_fCoefficient = static_cast<float>(1.0 - std::exp(-kTwoPi * dFrequency / dSampleRate));
}

float COnePoleLowPass::Process(float fInput)
{
	m_fState += m_fCoefficient * (fInput - m_fState);
	return m_fState;
}

void COnePoleHighPass::SetCutoff(double dFrequency, double dSampleRate)
{
	m_lowPass.SetCutoff(dFrequency, dSampleRate);
}

float COnePoleHighPass::Process(float fInput)
{
	// What the low-pass keeps is subtracted, leaving the content above the cutoff.
	return fInput - m_lowPass.Process(fInput);
}

void CBiquad::SetCoefficients(double dB0, double dB1, double dB2, double dA0, double dA1, double dA2)
{
	// Dividing everything by a0 lets Process leave that term out.
	m_fB0 = static_cast<float>(dB0 / dA0);
	m_fB1 = static_cast<float>(dB1 / dA0);
	m_fB2 = static_cast<float>(dB2 / dA0);
	m_fA1 = static_cast<float>(dA1 / dA0);
	m_fA2 = static_cast<float>(dA2 / dA0);
}

void CBiquad::SetLowPass(double dFrequency, double dQ, double dSampleRate)
{
	// The cap, 19845 Hz at 44100, keeps the cutoff below half the sample rate, where the sine in
	// dAlpha reaches zero. dQ must not be zero.
	const double dW = kTwoPi * std::min(dFrequency, dSampleRate * 0.45) / dSampleRate;
	const double dAlpha = std::sin(dW) / (2.0 * dQ);
	const double dCos = std::cos(dW);
	SetCoefficients((1.0 - dCos) / 2.0, 1.0 - dCos, (1.0 - dCos) / 2.0, 1.0 + dAlpha, -2.0 * dCos, 1.0 - dAlpha);
}

void CBiquad::SetHighPass(double dFrequency, double dQ, double dSampleRate)
{
	const double dW = kTwoPi * std::min(dFrequency, dSampleRate * 0.45) / dSampleRate;
	const double dAlpha = std::sin(dW) / (2.0 * dQ);
	const double dCos = std::cos(dW);
	// The three input coefficients sum to zero, so a constant input settles to silence.
	SetCoefficients((1.0 + dCos) / 2.0, -(1.0 + dCos), (1.0 + dCos) / 2.0, 1.0 + dAlpha, -2.0 * dCos, 1.0 - dAlpha);
}

float CBiquad::Process(float fInput)
{
	const float fOutput = m_fB0 * fInput + m_fB1 * m_fX1 + m_fB2 * m_fX2 - m_fA1 * m_fY1 - m_fA2 * m_fY2;
	// The older value must be moved first, or both history slots would hold the same sample.
	m_fX2 = m_fX1;
	m_fX1 = fInput;
	m_fY2 = m_fY1;
	m_fY1 = fOutput;
	return fOutput;
}

void CStateVariableFilter::SetCutoff(double dFrequency, double dResonance, double dSampleRate)
{
	// The simple form of this filter is only stable well below a sixth of
	// the sample rate.
	const double dLimited = std::clamp(dFrequency, 10.0, dSampleRate / 6.5);
	m_fFrequency = static_cast<float>(2.0 * std::sin(kPi * dLimited / dSampleRate));
	// Resonance 0 gives damping 2; resonance 1 would give 0, but the floor of 0.05 keeps some
	// damping.
	m_fDamping = static_cast<float>(std::clamp(2.0 - 2.0 * dResonance, 0.05, 2.0));
}

void CStateVariableFilter::Process(float fInput)
{
	// The order matters: low uses the previous band, high uses the new low, and band uses the new
	// high.
	m_fLow += m_fFrequency * m_fBand;
	m_fHigh = fInput - m_fLow - m_fDamping * m_fBand;
	m_fBand += m_fFrequency * m_fHigh;
}

// Feedback stays between 0.70 and 0.98, below 1, so the echoes die away.
CReverb::CReverb(double dSampleRate, double dSize, double dDamping, uint32_t uiSpread)
	: m_fFeedback(static_cast<float>(0.70 + 0.28 * std::clamp(dSize, 0.0, 1.0))),
	  m_fDamping(static_cast<float>(std::clamp(dDamping, 0.0, 0.95)))
{
	// Mutually prime delay lengths (in samples at 44.1 kHz) keep the echoes
	// from piling up on one pitch.
	static const int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
	static const int kAllPassLengths[] = {556, 441, 341};
	const double dScale = dSampleRate / 44100.0;
	for (int iLength : kCombLengths)
	{
		Comb comb;
		// The spread lengthens each comb by that many samples and each all-pass by half as many:
		// 23 turns 1116 into 1139 and 556 into 567. Differing spreads give two instances different
		// echo patterns. Process reads a slot before checking the index, so no buffer may be
		// empty.
		comb.m_vecBuffer.assign(static_cast<size_t>((iLength + static_cast<int>(uiSpread)) * dScale), 0.0f);
		m_vecCombs.push_back(std::move(comb));
	}
	for (int iLength : kAllPassLengths)
	{
		AllPass allPass;
		allPass.m_vecBuffer.assign(static_cast<size_t>((iLength + static_cast<int>(uiSpread) / 2) * dScale), 0.0f);
		m_vecAllPasses.push_back(std::move(allPass));
	}
}

float CReverb::Process(float fInput)
{
	float fSum = 0.0f;
	for (Comb& comb : m_vecCombs)
	{
		float& fStored = comb.m_vecBuffer[comb.m_uiIndex];
		// The oldest sample is read before its slot is overwritten. The result holds no direct
		// sound: at 44100 Hz with no spread, the first 1116 outputs are zero.
		const float fOut = fStored;
		// Smoothing inside the feedback loop makes high frequencies fade faster on each pass.
		comb.m_fFilter = fOut * (1.0f - m_fDamping) + comb.m_fFilter * m_fDamping;
		fStored = fInput + comb.m_fFilter * m_fFeedback;
		if (++comb.m_uiIndex == comb.m_vecBuffer.size())
			comb.m_uiIndex = 0;
		fSum += fOut;
	}
	float fOut = fSum / static_cast<float>(m_vecCombs.size());
	for (AllPass& allPass : m_vecAllPasses)
	{
		float& fStored = allPass.m_vecBuffer[allPass.m_uiIndex];
		const float fDelayed = fStored;
		// This must precede the update of fOut, which still holds the stage's input here.
		fStored = fOut + fDelayed * 0.5f;
		fOut = fDelayed - fOut * 0.5f;
		if (++allPass.m_uiIndex == allPass.m_vecBuffer.size())
			allPass.m_uiIndex = 0;
	}
	return fOut;
}

double MidiToFrequency(double dNote)
{
	// Note 69 gives 440 Hz and 81 gives 880; fractional notes fall between semitones.
	return 440.0 * std::pow(2.0, (dNote - 69.0) / 12.0);
}

void RemoveDcOffset(std::vector<float>& vecSamples, double dSampleRate)
{
	// The filter starts from zero, so a constant offset fades over roughly 8 ms instead of
	// vanishing at the first sample.
	COnePoleHighPass highPass;
	highPass.SetCutoff(20.0, dSampleRate);
	for (float& fSample : vecSamples)
		fSample = highPass.Process(fSample);
}

void FadeEdges(std::vector<float>& vecSamples, double dSampleRate, double dFadeInMs, double dFadeOutMs)
{
	const size_t uiCount = vecSamples.size();
	// Fades are cut to the buffer length, and a zero-length fade skips its loop and division. In a
	// short sound the two may overlap and multiply.
	const size_t uiIn = std::min(uiCount, static_cast<size_t>(dSampleRate * dFadeInMs / 1000.0));
	const size_t uiOut = std::min(uiCount, static_cast<size_t>(dSampleRate * dFadeOutMs / 1000.0));
	for (size_t i = 0; i < uiIn; ++i)
		vecSamples[i] *= static_cast<float>(i) / static_cast<float>(uiIn);
	for (size_t i = 0; i < uiOut; ++i)
		vecSamples[uiCount - 1 - i] *= static_cast<float>(i) / static_cast<float>(uiOut);
}

float PeakLevel(const std::vector<float>& vecSamples)
{
	float fPeak = 0.0f;
	for (float fSample : vecSamples)
		fPeak = std::max(fPeak, std::fabs(fSample));
	return fPeak;
}

void NormaliseLoudness(std::vector<float>& vecSamples, double dSampleRate, float fTargetRms, float fPeakCeiling)
{
	// At 44100 Hz the window is 2205 samples; its sum of squares slides along by adding the newest
	// and dropping the oldest.
	const size_t uiWindow = std::max<size_t>(1, static_cast<size_t>(dSampleRate * 0.05));
	double dWindowSum = 0.0;
	double dLoudest = 0.0;
	for (size_t i = 0; i < vecSamples.size(); ++i)
	{
		dWindowSum += static_cast<double>(vecSamples[i]) * vecSamples[i];
		if (i >= uiWindow)
			dWindowSum -= static_cast<double>(vecSamples[i - uiWindow]) * vecSamples[i - uiWindow];
		const size_t uiFilled = std::min(i + 1, uiWindow);
		// In longer sounds a partly filled window is still divided by its full length, so a brief
		// opening click does not count as the loudest part.
		dLoudest = std::max(dLoudest, dWindowSum / static_cast<double>(uiWindow < vecSamples.size() ? uiWindow : uiFilled));
	}
	const float fPeak = PeakLevel(vecSamples);
	// Empty or silent buffers stay as they are, which also avoids dividing by zero below.
	if (dLoudest <= 0.0 || fPeak <= 0.0f)
		return;
	// Sounds with very sharp transients would need heavy limiting to reach
	// the target level; let them stay a little quieter instead.
	const float fGain = std::min(fTargetRms / static_cast<float>(std::sqrt(dLoudest)), 2.0f * fPeakCeiling / fPeak);
	// Below the knee the gain is purely linear. With a ceiling of 0.9 the knee is 0.54 and the
	// room 0.36, so a magnitude of 1.8 becomes about 0.899. The curve leaves the knee with slope
	// 1, so there is no kink.
	const float fKnee = fPeakCeiling * 0.6f;
	const float fRoom = fPeakCeiling - fKnee;
	for (float& fSample : vecSamples)
	{
		const float fValue = fSample * fGain;
		const float fMagnitude = std::fabs(fValue);
		if (fMagnitude <= fKnee)
			fSample = fValue;
		else
			fSample = std::copysign(fKnee + fRoom * std::tanh((fMagnitude - fKnee) / fRoom), fValue);
	}
}
