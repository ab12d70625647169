#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Building blocks of the sound and music synthesis: oscillators, envelopes,
// filters and noise. Every object carries its own state, so separate threads
// can synthesise at the same time without sharing anything.

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Seeded white noise and random numbers (xorshift32): the same seed always
// gives the same sequence.
class CNoiseSource
{
public:
	explicit CNoiseSource(uint32_t uiSeed);

	uint32_t NextBits();
	float Next();                              // -1 .. 1
	float NextUnit();                          // 0 .. 1
	int NextInt(int iCount);                   // 0 .. iCount - 1
	float Range(float fLow, float fHigh);

private:
	uint32_t m_uiState;
};

// Waveforms of a phase measured in cycles (0 .. 1).
float SineWave(double dPhase);
float TriangleWave(double dPhase);

// Audio-rate saw and square with their jumps smoothed over one sample
// (polynomial band-limited steps), so high notes do not alias. The increment
// is the phase advance per sample (frequency / sample rate).
float BandLimitedSaw(double dPhase, double dIncrement);
float BandLimitedSquare(double dPhase, double dIncrement, double dDuty = 0.5);

// Phase accumulator for an oscillator whose frequency may change per sample.
class CPhase
{
public:
	explicit CPhase(double dStart = 0.0) : m_dPhase(dStart) {}

	// Returns the phase before the step, then advances by one sample.
	double Step(double dFrequency, double dSampleRate);
	// Step and return the band-limited waveform at the phase before it.
	float StepSaw(double dFrequency, double dSampleRate);
	float StepSquare(double dFrequency, double dSampleRate, double dDuty = 0.5);

private:
	double m_dPhase;
};

// Envelope with a linear attack and an exponential decay (time constant in
// seconds); 0 before the start.
float AttackDecay(double dTime, double dAttack, double dDecay);

// Note envelope: linear attack, exponential decay to the sustain level while
// held, then an exponential release of the given time constant.
struct NoteEnvelope
{
	double m_dAttack = 0.01;
	double m_dDecay = 0.2;
	double m_dSustain = 0.7;
	double m_dRelease = 0.3;

	float Level(double dTime, double dHeld) const;
	// How long after the start the note is inaudible.
	double Length(double dHeld) const { return dHeld + m_dRelease * 7.0; }
};

// First-order filters.
class COnePoleLowPass
{
public:
	void SetCutoff(double dFrequency, double dSampleRate);
	float Process(float fInput);

private:
	float m_fCoefficient = 1.0f;
	float m_fState = 0.0f;
};

class COnePoleHighPass
{
public:
	void SetCutoff(double dFrequency, double dSampleRate);
	float Process(float fInput);

private:
	COnePoleLowPass m_lowPass;
};

// Second-order filter (RBJ biquad); fixed coefficients per setting.
class CBiquad
{
public:
	void SetLowPass(double dFrequency, double dQ, double dSampleRate);
	void SetHighPass(double dFrequency, double dQ, double dSampleRate);
	float Process(float fInput);

private:
	void SetCoefficients(double dB0, double dB1, double dB2, double dA0, double dA1, double dA2);

	float m_fB0 = 1.0f, m_fB1 = 0.0f, m_fB2 = 0.0f, m_fA1 = 0.0f, m_fA2 = 0.0f;
	float m_fX1 = 0.0f, m_fX2 = 0.0f, m_fY1 = 0.0f, m_fY2 = 0.0f;
};

// State-variable filter whose cutoff may move every sample (sweeps).
class CStateVariableFilter
{
public:
	void SetCutoff(double dFrequency, double dResonance, double dSampleRate);
	void Process(float fInput);
	float LowPass() const { return m_fLow; }
	float BandPass() const { return m_fBand; }
	float HighPass() const { return m_fHigh; }

private:
	float m_fFrequency = 0.1f;
	float m_fDamping = 1.0f;
	float m_fLow = 0.0f, m_fBand = 0.0f, m_fHigh = 0.0f;
};

// Small stereo-capable room: parallel feedback combs and series all-passes.
class CReverb
{
public:
	CReverb(double dSampleRate, double dSize, double dDamping, uint32_t uiSpread);
	float Process(float fInput);

private:
	struct Comb
	{
		std::vector<float> m_vecBuffer;
		size_t m_uiIndex = 0;
		float m_fFilter = 0.0f;
	};
	struct AllPass
	{
		std::vector<float> m_vecBuffer;
		size_t m_uiIndex = 0;
	};

	std::vector<Comb> m_vecCombs;
	std::vector<AllPass> m_vecAllPasses;
	float m_fFeedback;
	float m_fDamping;
};

double MidiToFrequency(double dNote);

void RemoveDcOffset(std::vector<float>& vecSamples, double dSampleRate);

// Linear fades over the first and last milliseconds so that playback starts
// and ends without a click.
void FadeEdges(std::vector<float>& vecSamples, double dSampleRate, double dFadeInMs, double dFadeOutMs);

// Brings the loudest 50 ms of the sound to the target RMS level, keeping the
// peak under the ceiling with a soft limiter where the two disagree.
void NormaliseLoudness(std::vector<float>& vecSamples, double dSampleRate, float fTargetRms, float fPeakCeiling);

float PeakLevel(const std::vector<float>& vecSamples);
