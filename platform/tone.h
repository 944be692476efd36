// A tone of a given frequency and duration, played synchronously.
#pragma once

namespace k19 {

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

}  // namespace k19
