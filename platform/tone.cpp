// The end-of-run signal: a sine tone synthesized and played through ALSA.
#include "platform/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#ifdef K19_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace k19 {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kMaxDurationMs = 10000;  // a signal, not a recording
constexpr double kAmplitude = 16000.0;
constexpr int kFadeMs = 5;  // ramps at both ends so the tone does not click

#ifdef K19_HAVE_ALSA
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

std::vector<int16_t> SineTone(int frequency_hz, int duration_ms, int sample_rate) {
  if (frequency_hz <= 0 || duration_ms <= 0 || sample_rate <= 0) return {};
  duration_ms = std::min(duration_ms, kMaxDurationMs);
  // E.g. 44100 Hz and 500 ms give 22050 frames.
  const size_t frames = static_cast<size_t>(sample_rate) * static_cast<size_t>(duration_ms) / 1000;
  // At 44100 Hz the 5 ms ramp is 220.5 samples; the floor of 1 keeps the division below meaningful
  // at very low rates.
  const double fade = std::max(1.0, sample_rate * kFadeMs / 1000.0);
  std::vector<int16_t> samples(frames);
  for (size_t i = 0; i < frames; ++i) {
    // The distance to the nearer end, so gain rises from 0 at the first sample and falls back to 0
    // at the last.
    double edge = std::min<double>(static_cast<double>(i), static_cast<double>(frames - 1 - i));
    double gain = std::min(1.0, edge / fade);
    double phase = 2.0 * std::numbers::pi * frequency_hz * static_cast<double>(i) / sample_rate;
    samples[i] = static_cast<int16_t>(std::lround(kAmplitude * gain * std::sin(phase)));
  }
  return samples;
}

void AlsaTone::Beep(int frequency_hz, int duration_ms) {
#ifdef K19_HAVE_ALSA
  std::vector<int16_t> samples = SineTone(frequency_hz, duration_ms, kSampleRate);
  if (samples.empty()) return;
  // Replaces ALSA's error printing, so a missing device leaves no message.
  snd_lib_error_set_handler(QuietAlsa);  // no device is not worth a word
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
  // Mono signed 16-bit at the fixed rate, with software resampling allowed and a 100 ms latency
  // (given in microseconds).
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                         1, 100000) == 0) {
    size_t done = 0;
    while (done < samples.size()) {
      snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples.data() + done, samples.size() - done);
      // Underruns and suspends are recovered quietly; any other error ends playback.
      if (n < 0) n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
      if (n < 0) break;
      done += static_cast<size_t>(n);
    }
    // Draining blocks until all queued frames have played, which makes Beep synchronous.
    snd_pcm_drain(pcm);
  }
  snd_pcm_close(pcm);
#else
  (void)frequency_hz;
  (void)duration_ms;
#endif
}

}  // namespace k19
