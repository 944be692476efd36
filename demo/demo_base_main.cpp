// k19demo-base DIR [DEVICES DAYS]: writes a demo device base under DIR and
// prints the path of its NetQV.ini.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "demo/demo_base.h"
#include "platform/cp1251.h"

namespace {
constexpr char kUsage[] = "usage: k19demo-base DIR [NETWORK_DEVICES DAYS]\n";
}

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << kUsage;
    return 0;
  }
  // Any other option is a mistake, not a directory to write into.
  if ((argc != 2 && argc != 4) || argv[1][0] == '-') {
    std::cerr << kUsage;
    return 2;
  }
  auto root = k19::Utf8ToCp1251(argv[1]);
  if (!root) {
    std::cerr << "k19demo-base: the directory has no Windows-1251 name\n";
    return 2;
  }
  if (root->empty() || root->back() != '/') *root += '/';
  k19::DemoBaseOptions options;
  if (argc == 4) {
    options.networkDevices = std::atoi(argv[2]);
    options.days = std::atoi(argv[3]);
    if (options.networkDevices < 1 || options.days < 1) {
      std::cerr << "k19demo-base: devices and days must be positive\n";
      return 2;
    }
  }
  k19::DemoBase base = k19::WriteDemoBase(*root, options);
  if (!base.ok) {
    std::cerr << "k19demo-base: could not write the base under " << argv[1] << "\n";
    return 1;
  }
  std::cout << k19::Cp1251ToUtf8(base.netqv) << "\n";
  return 0;
}
