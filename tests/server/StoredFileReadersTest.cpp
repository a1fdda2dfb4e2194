#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/SlowReader.h"
#include "tests/server/UploadFixture.h"

namespace {

constexpr std::uint64_t kObjectBytes = 20 * 1024 * 1024;
constexpr int kReaders = 16;

// What the object repeats: a prime length, so that a part sent at a wrong offset shows.
std::string objectPattern() {
  std::string pattern(65'521, '\0');
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return pattern;
}

void writeObject(const std::filesystem::path& file, const std::string& pattern) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  for (std::uint64_t written = 0; written < kObjectBytes; written += pattern.size()) {
    out.write(pattern.data(),
              static_cast<std::streamsize>(std::min<std::uint64_t>(pattern.size(), kObjectBytes - written)));
  }
}

// What the process (the service runs in it) holds in memory.
std::uint64_t residentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stoull(line.substr(6)) * 1024;
  }
  return 0;
}

using StoredFileReadersTest = UploadFixture;

// Slow readers of a large stored object each cost the service a buffer, not a copy of the object,
// and each still gets the object whole.
TEST_F(StoredFileReadersTest, SlowReadersOfALargeObjectHoldNoCopyOfIt) {
  const std::string key = "seed/photo/large.mp4";
  const std::string pattern = objectPattern();
  writeObject(dataFolder() / "media" / key, pattern);
  const std::string target = settings().imagePrefix + key;
  constexpr auto kLimit = std::chrono::seconds(30);
  {
    // One whole read first, so that what serving sets up once is in the baseline.
    SlowReader first("127.0.0.2", port(), target, pattern);
    ASSERT_EQ(first.readHead(kLimit), 200);
    ASSERT_EQ(first.take(kObjectBytes, kLimit), kObjectBytes);
    ASSERT_TRUE(first.intact());
  }
  const std::uint64_t before = residentBytes();

  std::vector<std::unique_ptr<SlowReader>> readers;
  for (int i = 0; i < kReaders; ++i) {
    readers.push_back(std::make_unique<SlowReader>("127.0.0." + std::to_string(10 + i), port(), target, pattern));
    ASSERT_TRUE(readers.back()->connected());
  }
  constexpr std::uint64_t kFirstPart = 256 * 1024;
  for (auto& reader : readers) {
    ASSERT_EQ(reader->readHead(kLimit), 200);
    ASSERT_EQ(reader->contentLength(), kObjectBytes);
    ASSERT_EQ(reader->take(kFirstPart, kLimit), kFirstPart);
  }
  // Every reader is part-way through the object now.
  std::uint64_t peak = residentBytes();
  for (int sample = 0; sample < 10; ++sample) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    peak = std::max(peak, residentBytes());
  }
  for (auto& reader : readers) {
    EXPECT_EQ(reader->take(kObjectBytes, kLimit), kObjectBytes);
    EXPECT_TRUE(reader->intact());
  }
  readers.clear();

  // A copy of the object for each reader would be 320 MB; buffers are a small part of one object.
  const std::uint64_t growth = peak > before ? peak - before : 0;
  EXPECT_LT(growth, kObjectBytes) << "the service grew by " << growth / (1024 * 1024) << " MB for " << kReaders
                                  << " readers";
  EXPECT_EQ(std::filesystem::file_size(dataFolder() / "media" / key), kObjectBytes);
  expectServiceStillAnswers();
}

}  // namespace
