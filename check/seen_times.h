// The device times an archive has shown so far, to tell a record that repeats
// an earlier time without keeping every record's time: memory follows how the
// times spread over the clock, not how many records there are.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace k19 {

class SeenTimes {
 public:
  // period: the archive's period in seconds (0 for events).
  explicit SeenTimes(uint32_t period);
  // True when t was seen before; t counts as seen from now on.
  bool SeenBefore(uint32_t t);

 private:
  // A time is bit (t / step) % pageBits of the page keyed by its phase
  // (t % step) and (t / step) / pageBits: a periodic archive fills few pages
  // of one phase densely, however long it is.
  uint32_t step_;
  uint32_t pageBits_;
  std::unordered_map<uint64_t, std::vector<uint64_t>> pages_;
};

}  // namespace k19
