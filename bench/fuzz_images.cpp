// Mutates small pictures of every format the image library reads and replays them through it, in
// child processes, recording any input that kills the process, holds it up, or makes it print.
//
// Usage: fuzz_images LIBRARY WORK_DIR [SECONDS] [SEED]
//        fuzz_images LIBRARY WORK_DIR --replay FILE...   (each file loaded once, the outcome printed)
// Findings are copied to WORK_DIR/findings/; the summary goes to stdout.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "image_library.h"

namespace {

struct Api {
  decltype(&LOAD_IMAGE_FROM_FILE) load;
  decltype(&LOAD_IMAGE_FOR_DISPLAY) loadForDisplay;
  decltype(&GET_IMAGE_SETTING) setting;
  decltype(&STRETCH_IMAGE_AND_DELETE) stretch;
  decltype(&FILTR1) filtr1;
  decltype(&FILTR2) filtr2;
  decltype(&ROTATE) rotate;
  decltype(&MEAN) mean;
  decltype(&SAVE_IMAGE) save;
};

Api open(const std::string& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "cannot load %s: %s\n", library.c_str(), dlerror());
    std::exit(2);
  }
  auto get = [&](const char* name) {
    void* f = dlsym(handle, name);
    if (!f) {
      std::fprintf(stderr, "%s lacks %s\n", library.c_str(), name);
      std::exit(2);
    }
    return f;
  };
  Api api;
  api.load = reinterpret_cast<decltype(api.load)>(get("LOAD_IMAGE_FROM_FILE"));
  api.loadForDisplay = reinterpret_cast<decltype(api.loadForDisplay)>(get("LOAD_IMAGE_FOR_DISPLAY"));
  api.setting = reinterpret_cast<decltype(api.setting)>(get("GET_IMAGE_SETTING"));
  api.stretch = reinterpret_cast<decltype(api.stretch)>(get("STRETCH_IMAGE_AND_DELETE"));
  api.filtr1 = reinterpret_cast<decltype(api.filtr1)>(get("FILTR1"));
  api.filtr2 = reinterpret_cast<decltype(api.filtr2)>(get("FILTR2"));
  api.rotate = reinterpret_cast<decltype(api.rotate)>(get("ROTATE"));
  api.mean = reinterpret_cast<decltype(api.mean)>(get("MEAN"));
  api.save = reinterpret_cast<decltype(api.save)>(get("SAVE_IMAGE"));
  return api;
}

using Bytes = std::vector<unsigned char>;

Bytes readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Seed {
  std::string extension;
  int format;
  Bytes bytes;
};

// A placeable metafile with a few drawing records (libwmf's input has no encoder to make it).
Bytes metafile() {
  Bytes b;
  auto w16 = [&](unsigned v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  auto w32 = [&](unsigned v) {
    w16(v & 0xFFFF);
    w16(v >> 16);
  };
  const unsigned placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 50, 100, 0, 0};
  unsigned checksum = 0;
  for (unsigned v : placeable) {
    w16(v);
    checksum ^= v;
  }
  w16(checksum);
  const std::vector<std::vector<unsigned>> records = {
      {0x020B, 0, 0},
      {0x020C, 50, 100},
      {0x02FC, 0, 0x00FF, 0, 0},
      {0x012D, 0},
      {0x0104, 13},
      {0x041B, 40, 90, 5, 5},
      {0x02FA, 0, 3, 0, 0xFF00, 0},
      {0x012D, 1},
      {0x0418, 30, 60, 10, 20},
      {0x0325, 2, 0, 0, 100, 50},
      {0x0000},
  };
  unsigned words = 9, largest = 0;
  for (const auto& r : records) {
    words += 2 + unsigned(r.size());
    largest = std::max(largest, 2 + unsigned(r.size()));
  }
  w16(1), w16(9), w16(0x0300), w32(words), w16(2), w32(largest), w16(0);
  for (const auto& r : records) {
    w32(2 + unsigned(r.size()));
    for (unsigned v : r) w16(v);
  }
  return b;
}

struct Target {
  const char* extension;
  int format;
  uint32_t option;  // TIFF: default, fax, PackBits, JPEG
};
const Target kTargets[] = {{"bmp", 1, 0},  {"gif", 2, 0},  {"jpg", 3, 0},  {"png", 4, 0},  {"ico", 5, 0},
                           {"tif", 6, 0},  {"tif", 6, 3},  {"tif", 6, 4},  {"tif", 6, 5},  {"tga", 7, 0},
                           {"pcx", 8, 0},  {"wbmp", 9, 0}, {"jp2", 11, 0}, {"jpc", 12, 0}, {"pgx", 13, 0},
                           {"ppm", 14, 0}, {"pgm", 14, 0}, {"ras", 15, 0}};

std::string seedPath(const std::string& dir, size_t n) {
  return dir + "/seed" + std::to_string(n) + "." + kTargets[n].extension;
}

// Good files of every format, written by the library itself from a small picture with some alpha.
void makeSeeds(const Api& api, const std::string& dir) {
  const int w = 40, h = 30;
  std::vector<uint32_t> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t alpha = (x < 4 && y < 4) ? 0x00 : 0xFF;
      pixels[size_t(y) * w + x] = alpha << 24 | uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 | uint32_t((x ^ y) * 5);
    }
  ImageBitmap bitmap{w, h, w * 4, pixels.data(), 0};
  for (size_t n = 0; n < std::size(kTargets); ++n) {
    const Target& t = kTargets[n];
    if (api.filtr1(&bitmap, 999) == 0 || !api.save(seedPath(dir, n).c_str(), t.format, t.option, 80, 96, 96))
      std::printf("could not make a %s seed\n", t.extension);
    api.stretch(nullptr);
  }
}

// One mutation of a few kinds that reach decoders' weak spots: flipped bits, random and boundary
// bytes, header fields set huge, cuts, repeated and spliced chunks.
Bytes mutate(const Bytes& source, const std::vector<Seed>& seeds, std::mt19937& random) {
  Bytes b = source;
  auto pick = [&](size_t n) { return n ? size_t(random() % n) : 0; };
  const int rounds = 1 + int(random() % 6);
  for (int i = 0; i < rounds && !b.empty(); ++i) {
    // Headers hold the sizes and counts: aim half the changes at the first 64 bytes.
    const size_t at = (random() % 2) ? pick(std::min<size_t>(b.size(), 64)) : pick(b.size());
    switch (random() % 9) {
      case 0:
        b[at] ^= uint8_t(1u << (random() % 8));
        break;
      case 1:
        b[at] = uint8_t(random());
        break;
      case 2: {
        static const uint8_t boundary[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
        b[at] = boundary[random() % 6];
        break;
      }
      case 3: {  // a 16 or 32-bit field made huge, either byte order
        const size_t n = (random() % 2) ? 2 : 4;
        for (size_t k = 0; k < n && at + k < b.size(); ++k) b[at + k] = (random() % 4) ? 0xFF : 0x7F;
        break;
      }
      case 4:
        b.resize(std::max<size_t>(1, pick(b.size())));
        break;
      case 5: {  // a chunk repeated
        const size_t len = std::min<size_t>(b.size() - at, 1 + pick(256));
        const Bytes chunk(b.begin() + long(at), b.begin() + long(at + len));
        const int times = 1 + int(random() % 20);
        for (int t = 0; t < times; ++t) b.insert(b.begin() + long(at), chunk.begin(), chunk.end());
        break;
      }
      case 6: {  // random bytes inserted
        const size_t len = 1 + pick(64);
        Bytes junk(len);
        for (auto& c : junk) c = uint8_t(random());
        b.insert(b.begin() + long(at), junk.begin(), junk.end());
        break;
      }
      case 7:  // bytes removed
        b.erase(b.begin() + long(at), b.begin() + long(std::min(b.size(), at + 1 + pick(32))));
        break;
      default: {  // the tail of another seed spliced in
        const Bytes& other = seeds[pick(seeds.size())].bytes;
        const size_t from = pick(other.size());
        b.resize(at);
        b.insert(b.end(), other.begin() + long(from), other.end());
        break;
      }
    }
  }
  if (b.empty()) b.push_back(0);
  return b;
}

struct Outcome {
  bool loaded = false;
  double milliseconds = 0;
};

// Loads the file one way or the other, and when it loads, draws, filters and turns it.
Outcome exercise(const Api& api, const std::string& path, int format, std::mt19937& random) {
  const auto start = std::chrono::steady_clock::now();
  uint32_t size = 0;
  if (random() % 2)
    size = api.load(path.c_str(), format);
  else
    size = api.loadForDisplay(path.c_str(), format, 1 + int(random() % 2000), 1 + int(random() % 2000));
  Outcome outcome;
  if (size != 0) {
    outcome.loaded = true;
    uint32_t option = 0;
    unsigned char quality = 0;
    api.setting(&option, &quality);
    const int w = int(size & 0xFFFF), h = int(size >> 16);
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    ImageBitmap bitmap{w, h, w * 4, pixels.data(), 0};
    api.stretch(&bitmap);
    if (w * h <= 4'000'000) {
      const uint32_t filtered = api.filtr1(&bitmap, int(random() % 38) - 20);
      if (filtered) api.stretch(nullptr);
      if (api.rotate(&bitmap, int(random() % 5), float(random() % 360))) api.stretch(nullptr);
      if (api.filtr2(&bitmap, 18 + int(random() % 10), int(random() % 300))) {
        api.mean();
        api.stretch(nullptr);
      }
    }
  }
  outcome.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return outcome;
}

std::string caseName(const std::string& dir, const Seed& seed) { return dir + "/case." + seed.extension; }

struct Totals {
  std::map<std::string, long> cases, loaded;
  long crashes = 0, hangs = 0, printed = 0, batches = 0;
  double slowestMs = 0;
  std::string slowestCase;
};

// Runs `count` cases in a child; returns how it ended. The child writes one line per finished case
// to WORK_DIR/progress: extension, loaded, milliseconds.
int runBatch(const std::string& library, const std::string& dir, const std::vector<Seed>& seeds, unsigned seed,
             int count) {
  std::fflush(nullptr);  // nothing buffered here may come out of the child
  const pid_t child = fork();
  if (child == 0) {
    const int out = ::open((dir + "/output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(out, 2);
    const Api api = open(library);
    std::mt19937 random(seed);
    FILE* progress = std::fopen((dir + "/progress").c_str(), "w");
    for (int i = 0; i < count; ++i) {
      const Seed& s = seeds[random() % seeds.size()];
      const std::string path = caseName(dir, s);
      writeAll(path, mutate(s.bytes, seeds, random));
      std::fprintf(progress, "start %s\n", s.extension.c_str());
      std::fflush(progress);
      alarm(20);  // a case that takes this long counts as holding the program up
      const Outcome o = exercise(api, path, s.format, random);
      alarm(0);
      struct stat printed {};
      fstat(out, &printed);
      std::fprintf(progress, "done %s %d %.1f %lld\n", s.extension.c_str(), o.loaded ? 1 : 0, o.milliseconds,
                   (long long)printed.st_size);
      std::fflush(progress);
      if (printed.st_size > 0) _exit(3);  // the parent keeps the case that printed
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

void keep(const std::string& dir, const std::string& kind, long number, const std::string& extension) {
  const std::string target = dir + "/findings/" + kind + "-" + std::to_string(number) + "." + extension;
  writeAll(target, readAll(dir + "/case." + extension));
  std::printf("  kept %s\n", target.c_str());
}

int replay(const std::string& library, int argc, char** argv) {
  for (int i = 4; i < argc; ++i) {
    std::fflush(nullptr);  // nothing buffered here may come out of the child
    const pid_t child = fork();
    if (child == 0) {
      const Api api = open(library);
      std::mt19937 random(1);
      const std::string path = argv[i];
      static const std::map<std::string, int> formats = {
          {"bmp", 1},  {"gif", 2},  {"jpg", 3},  {"png", 4},  {"ico", 5},  {"tif", 6},  {"tga", 7},  {"pcx", 8},
          {"wbmp", 9}, {"wmf", 10}, {"jp2", 11}, {"jpc", 12}, {"pgx", 13}, {"ppm", 14}, {"pgm", 14}, {"ras", 15}};
      const auto it = formats.find(path.substr(path.find_last_of('.') + 1));
      const Outcome o = exercise(api, path, it == formats.end() ? 4 : it->second, random);
      std::printf("%s: %s in %.1f ms\n", path.c_str(), o.loaded ? "loaded" : "refused", o.milliseconds);
      std::fflush(stdout);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) std::printf("%s: killed by signal %d\n", argv[i], WTERMSIG(status));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LIBRARY WORK_DIR [SECONDS] [SEED] | --replay FILE...\n", argv[0]);
    return 2;
  }
  const std::string library = argv[1], dir = argv[2];
  if (argc > 3 && std::string(argv[3]) == "--replay") return replay(library, argc, argv);
  const int seconds = argc > 3 ? std::atoi(argv[3]) : 120;
  const unsigned baseSeed = argc > 4 ? unsigned(std::atoi(argv[4])) : 1;
  mkdir(dir.c_str(), 0700);
  mkdir((dir + "/findings").c_str(), 0700);

  // The seeds are made in a child too: the parent never loads the library, so forking stays simple.
  std::vector<Seed> seeds;
  {
    std::fflush(nullptr);  // nothing buffered here may come out of the child
    const pid_t child = fork();
    if (child == 0) {
      makeSeeds(open(library), dir);
      _exit(0);
    }
    waitpid(child, nullptr, 0);
    for (size_t n = 0; n < std::size(kTargets); ++n) {
      Bytes bytes = readAll(seedPath(dir, n));
      if (!bytes.empty()) seeds.push_back({kTargets[n].extension, kTargets[n].format, std::move(bytes)});
    }
    seeds.push_back({"wmf", 10, metafile()});
  }
  std::printf("%zu seeds:", seeds.size());
  for (const Seed& s : seeds) std::printf(" %s (%zu bytes)", s.extension.c_str(), s.bytes.size());
  std::printf("\n");

  Totals totals;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    const unsigned seed = baseSeed * 100003u + unsigned(totals.batches++);
    const int status = runBatch(library, dir, seeds, seed, 200);
    // Count the finished cases and find the one that was running when the child ended.
    std::ifstream progress(dir + "/progress");
    std::string word, extension, last, lastDone;
    while (progress >> word >> extension) {
      if (word == "start") {
        last = extension;
        continue;
      }
      int loaded = 0;
      double ms = 0;
      long long printed = 0;
      progress >> loaded >> ms >> printed;
      ++totals.cases[extension];
      totals.loaded[extension] += loaded;
      if (ms > totals.slowestMs) {
        totals.slowestMs = ms;
        totals.slowestCase = extension + " (batch seed " + std::to_string(seed) + ")";
      }
      last.clear();
      lastDone = extension;
    }
    if (WIFSIGNALED(status)) {
      const bool hang = WTERMSIG(status) == SIGALRM;
      std::printf("%s in a %s case (signal %d, batch seed %u)\n", hang ? "held up" : "KILLED", last.c_str(),
                  WTERMSIG(status), seed);
      keep(dir, hang ? "hang" : "crash", hang ? ++totals.hangs : ++totals.crashes, last);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
      std::ifstream output(dir + "/output");
      std::string line;
      std::getline(output, line);
      std::printf("printed in a %s case: %s\n", lastDone.c_str(), line.c_str());
      keep(dir, "printed", ++totals.printed, lastDone);
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::printf("child ended with status %d in a %s case\n", WEXITSTATUS(status), last.c_str());
      keep(dir, "exit", ++totals.crashes, last);
    }
  }

  struct rusage usage {};
  getrusage(RUSAGE_CHILDREN, &usage);
  long all = 0, loaded = 0;
  std::printf("\n%-6s %8s %8s\n", "format", "cases", "loaded");
  for (const auto& [extension, n] : totals.cases) {
    std::printf("%-6s %8ld %8ld\n", extension.c_str(), n, totals.loaded[extension]);
    all += n;
    loaded += totals.loaded[extension];
  }
  std::printf("%-6s %8ld %8ld\n", "all", all, loaded);
  std::printf("batches %ld, crashes %ld, held up %ld, printed %ld\n", totals.batches, totals.crashes, totals.hangs,
              totals.printed);
  std::printf("slowest case %.0f ms (%s); largest child %ld MB\n", totals.slowestMs, totals.slowestCase.c_str(),
              usage.ru_maxrss / 1024);
  return totals.crashes + totals.hangs > 0 ? 1 : 0;
}
