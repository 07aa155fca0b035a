// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/SquareWaveSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace gibbetry {
namespace {

// A low rate keeps the sample arithmetic easy to follow: one sample is 125 microseconds.
constexpr int kRate_hz = 8000;

std::vector<float> RenderAll(SquareWaveSynth& synth, double start_s, std::size_t samples) {
  std::vector<float> out(samples);
  synth.Render(out, start_s);
  return out;
}

std::optional<std::size_t> FirstSound(const std::vector<float>& samples) {
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (samples[i] != 0.0f) return i;
  return std::nullopt;
}

// The sample after which the output stays below a whisper.
std::size_t LastSound(const std::vector<float>& samples) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (std::abs(samples[i]) > 1e-3f) last = i;
  return last;
}

// Falling zero crossings in [from, to): one per period of a square wave, which starts each
// note with its high half.
int FallingCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  int count = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if (samples[i - 1] > 0.0f && samples[i] <= 0.0f) ++count;
  return count;
}

struct StartCase {
  double start_s;
  std::size_t first_sample;
};

class NoteStart : public testing::TestWithParam<StartCase> {};

TEST_P(NoteStart, SoundsFromTheFirstSampleThatReachesItsStart) {
  SquareWaveSynth synth(kRate_hz);
  synth.Add(ScheduledNote{GetParam().start_s, 440, 0.05});
  const std::vector<float> out = RenderAll(synth, 0.0, 2000);
  EXPECT_EQ(FirstSound(out), GetParam().first_sample);
}

INSTANTIATE_TEST_SUITE_P(Starts, NoteStart,
                         testing::Values(StartCase{0.0, 0}, StartCase{0.01, 80}, StartCase{0.0100001, 81},
                                         StartCase{0.0999, 800}, StartCase{0.1, 800}));

TEST(SquareWaveSynth, PlaysThePitchForTheSoundingTimeThenFades) {
  SquareWaveSynth synth(kRate_hz);
  synth.Add(ScheduledNote{0.0, 400, 0.1});
  const std::vector<float> out = RenderAll(synth, 0.0, 1600);

  // 400 Hz for a tenth of a second: 40 periods of 20 samples.
  EXPECT_EQ(FallingCrossings(out, 0, 800), 40);
  EXPECT_NEAR(static_cast<double>(LastSound(out)), 800, 10);
  EXPECT_TRUE(synth.Idle());
}

TEST(SquareWaveSynth, SoftensTheEdgesWithoutOvershooting) {
  SquareWaveSynth synth(48000);
  synth.Add(ScheduledNote{0.0, 100, 0.1});
  const std::vector<float> out = RenderAll(synth, 0.0, 4800);
  EXPECT_GT(out[0], 0.0f);
  EXPECT_LT(out[0], 0.7f * SquareWaveSynth::kAmplitude);
  EXPECT_NEAR(out[20], SquareWaveSynth::kAmplitude, 1e-3);
  for (float sample : out) EXPECT_LE(std::abs(sample), SquareWaveSynth::kAmplitude + 1e-6);
}

TEST(SquareWaveSynth, PlaysNotesInStartOrderWhateverOrderTheyCameIn) {
  SquareWaveSynth synth(kRate_hz);
  synth.Add(ScheduledNote{0.1, 800, 0.1});
  synth.Add(ScheduledNote{0.0, 400, 0.1});
  const std::vector<float> out = RenderAll(synth, 0.0, 1600);
  EXPECT_EQ(FallingCrossings(out, 0, 800), 40);
  EXPECT_EQ(FallingCrossings(out, 800, 1600), 80);
}

TEST(SquareWaveSynth, KeepsOneTimelineAcrossBuffersWhoseStartsJitter) {
  SquareWaveSynth steady(kRate_hz);
  SquareWaveSynth jittered(kRate_hz);
  const ScheduledNote note{0.25, 500, 0.05};
  steady.Add(note);
  jittered.Add(note);

  const std::vector<float> whole = RenderAll(steady, 0.0, 4000);
  std::vector<float> pieces;
  constexpr std::size_t kBuffer = 64;
  for (std::size_t i = 0; i < 4000 / kBuffer; ++i) {
    // After the first, the audio thread wakes up to two milliseconds early or late.
    const double jitter_s = i == 0 ? 0 : (i % 2 == 0 ? 1 : -1) * 0.002;
    const double start_s = static_cast<double>(i * kBuffer) / kRate_hz + jitter_s;
    const std::vector<float> piece = RenderAll(jittered, start_s, kBuffer);
    pieces.insert(pieces.end(), piece.begin(), piece.end());
  }
  const std::size_t expected = *FirstSound(whole);
  const std::size_t actual = *FirstSound(pieces);
  EXPECT_LE(std::max(expected, actual) - std::min(expected, actual), 1u);
  EXPECT_EQ(FallingCrossings(pieces, actual, actual + 400), 25);
}

TEST(SquareWaveSynth, RestartsTheTimelineAfterAStall) {
  SquareWaveSynth synth(kRate_hz);
  synth.Add(ScheduledNote{10.0, 440, 0.5});
  EXPECT_FALSE(FirstSound(RenderAll(synth, 0.0, 80)));
  // The device stopped calling for a while: the next buffer starts where the clock is.
  EXPECT_EQ(FirstSound(RenderAll(synth, 10.0, 80)), 0u);
}

TEST(SquareWaveSynth, ClearDropsTheSoundingNoteAndThoseToCome) {
  SquareWaveSynth synth(kRate_hz);
  synth.Add(ScheduledNote{0.0, 400, 1.0});
  synth.Add(ScheduledNote{1.0, 400, 1.0});
  RenderAll(synth, 0.0, 400);
  synth.Clear();
  const std::vector<float> after = RenderAll(synth, 0.05, 16000);
  EXPECT_LT(LastSound(after), 20u);
  EXPECT_TRUE(synth.Idle());
}

}  // namespace
}  // namespace gibbetry
