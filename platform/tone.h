// A tone of a given frequency and duration, played synchronously.
#pragma once

#include <cstdint>
#include <vector>

namespace k19 {

// Mono 16-bit samples of a sine of the frequency and duration (at most 10 s),
// ramped in and out over 5 ms; empty for a frequency or duration not above 0.
std::vector<int16_t> SineTone(int frequency_hz, int duration_ms, int sample_rate);

class Tone {
 public:
  virtual ~Tone() = default;
  virtual void Beep(int frequency_hz, int duration_ms) = 0;
};

// A sine tone through ALSA's "default" device; silently nothing where no sound
// device exists.
class AlsaTone : public Tone {
 public:
  void Beep(int frequency_hz, int duration_ms) override;
};

// No sound: the command line, the tests and the benchmarks.
class SilentTone : public Tone {
 public:
  void Beep(int, int) override {}
};

}  // namespace k19
