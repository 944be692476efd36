// Device times seen so far, as sparse bitmaps.
#include "check/seen_times.h"

namespace k19 {
namespace {

// 4 KiB pages for periodic archives (32768 periods: 3.7 years of hours); small
// ones for events, whose times scatter.
constexpr uint32_t kPeriodicPageBits = 32768;
constexpr uint32_t kEventPageBits = 512;

}  // namespace

SeenTimes::SeenTimes(uint32_t period)
    : step_(period == 0 ? 1 : period),
      pageBits_(period == 0 ? kEventPageBits : kPeriodicPageBits) {}

bool SeenTimes::SeenBefore(uint32_t t) {
  const uint32_t slot = t / step_;
  const uint64_t key = (static_cast<uint64_t>(t % step_) << 32) | (slot / pageBits_);
  std::vector<uint64_t>& page = pages_[key];
  if (page.empty()) page.resize(pageBits_ / 64);
  const uint32_t bit = slot % pageBits_;
  uint64_t& word = page[bit / 64];
  const uint64_t mask = uint64_t{1} << (bit % 64);
  const bool seen = (word & mask) != 0;
  word |= mask;
  return seen;
}

}  // namespace k19
