// The store against the same work written directly on sqlite3, measured in the same run: saving
// 1,000 to 100,000 rows in one save, and fetching the newest 10 rows of one user through the
// index both sides declare. Both sides run the same statements on a connection configured alike.
// The "ratio" counter is the store's time over the raw time; the goal is at most 1.2.
//
// Memory: "row_bytes" is what the store holds per row it was given, against "data_bytes", the
// row's own values (a number's 8 bytes, a text's bytes). BM_HoldRows shows it at a million rows.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AllocatorLimits.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/FetchRequest.h"
#include "kit/data/Store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const kit::EntityDescription& postEntity() {
  static const kit::EntityDescription entity("Post",
                                             {{"id", kit::AttributeType::integer64},
                                              {"mr_user", kit::AttributeType::text},
                                              {"categ", kit::AttributeType::text},
                                              {"account_id", kit::AttributeType::text},
                                              {"content", kit::AttributeType::text},
                                              {"add_time", kit::AttributeType::text},
                                              {"add_time_i", kit::AttributeType::integer64},
                                              {"nickname", kit::AttributeType::text}},
                                             {{{"mr_user", "id"}}});
  return entity;
}

// The same table and index as the store makes for postEntity().
constexpr const char* kRawSchema =
    "CREATE TABLE IF NOT EXISTS Post (Z_PK INTEGER PRIMARY KEY, id INTEGER, mr_user TEXT, categ TEXT, "
    "account_id TEXT, content TEXT, add_time TEXT, add_time_i INTEGER, nickname TEXT);"
    "CREATE INDEX IF NOT EXISTS Post_user_id ON Post (mr_user, id)";

// As many rows a statement as the store writes for an entity of nine columns: within SQLite's
// smallest parameter limit (999), at most 32. The key is written too, as the store writes it.
constexpr int kRowsPerInsert = 32;
constexpr int kColumns = 9;
const std::string kCateg = "class";

// One post's values, shared by both sides so that both do the same work.
struct PostValues {
  std::int64_t id;
  std::string user;
  std::string account;
  std::string content;
  std::string addTime;
  std::string nickname;
};

// What a post's values take themselves: 8 bytes a number, a text's bytes.
double dataBytes(const std::vector<PostValues>& posts) {
  double bytes = 0;
  for (const auto& post : posts) {
    bytes += 3 * sizeof(std::int64_t) + post.user.size() + kCateg.size() + post.account.size() + post.content.size() +
             post.addTime.size() + post.nickname.size();
  }
  return bytes / static_cast<double>(posts.size());
}

// Bytes the process holds from malloc, small blocks and mapped ones alike.
double heapBytes() {
  const auto info = ::mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

std::vector<PostValues> makePosts(int count) {
  std::vector<PostValues> posts;
  posts.reserve(count);
  for (int i = 1; i <= count; ++i) {
    posts.push_back({i, i % 2 == 0 ? "7" : "8", std::to_string(100 + i % 50),
                     "今天的活动很精彩，孩子们玩得很开心 " + std::to_string(i),
                     "2020-01-01 08:" + std::to_string(10 + i % 50) + ":00", "家长" + std::to_string(i % 50)});
  }
  return posts;
}

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  void remove(const std::string& name) const {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file(name) + suffix);
  }

 private:
  fs::path path_;
};

// A raw connection configured as the store configures its own: no allocation counts, WAL,
// synchronous NORMAL, statements prepared to be kept.
class RawDatabase {
 public:
  explicit RawDatabase(const std::string& path) {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);  // as the store sets it; ignored once SQLite has started
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &connection_, flags, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open");
    execute("PRAGMA journal_mode = WAL");
    execute("PRAGMA synchronous = NORMAL");
    execute(kRawSchema);
  }
  ~RawDatabase() { sqlite3_close_v2(connection_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;
  void execute(const char* sql) {
    if (sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(connection_));
  }
  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(connection_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(connection_));
    return statement;
  }

 private:
  sqlite3* connection_ = nullptr;
};

// A prepared statement, finalized when it goes.
class RawStatement {
 public:
  RawStatement(RawDatabase& database, const std::string& sql) : statement_(database.prepare(sql)) {}
  ~RawStatement() { sqlite3_finalize(statement_); }
  RawStatement(const RawStatement&) = delete;
  RawStatement& operator=(const RawStatement&) = delete;
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The store's insert: the key and every attribute, quoted, `rows` rows a statement.
std::string insertStatement(int rows) {
  const std::string values = "(?, ?, ?, ?, ?, ?, ?, ?, ?)";
  std::string sql =
      "INSERT INTO \"Post\" (\"Z_PK\", \"id\", \"mr_user\", \"categ\", \"account_id\", \"content\", "
      "\"add_time\", \"add_time_i\", \"nickname\") VALUES ";
  for (int i = 0; i < rows; ++i) sql += (i == 0 ? "" : ", ") + values;
  return sql;
}

// Binds one post's key and values after `first` parameters.
void bindPost(sqlite3_stmt* insert, int first, std::int64_t key, const PostValues& post) {
  sqlite3_bind_int64(insert, first + 1, key);
  sqlite3_bind_int64(insert, first + 2, post.id);
  bindText(insert, first + 3, post.user);
  bindText(insert, first + 4, kCateg);
  bindText(insert, first + 5, post.account);
  bindText(insert, first + 6, post.content);
  bindText(insert, first + 7, post.addTime);
  sqlite3_bind_int64(insert, first + 8, 1577836800 + post.id);
  bindText(insert, first + 9, post.nickname);
}

// The raw side of a save, its statements prepared beforehand as the store prepares its own.
class RawSave {
 public:
  explicit RawSave(RawDatabase& database)
      : database_(database),
        insertOne_(database, insertStatement(1)),
        insertBatch_(database, insertStatement(kRowsPerInsert)) {}

  void save(const std::vector<PostValues>& posts) {
    database_.execute("BEGIN IMMEDIATE");
    std::size_t next = 0;
    while (next < posts.size()) {
      const bool batch = posts.size() - next >= kRowsPerInsert;
      sqlite3_stmt* insert = batch ? insertBatch_.get() : insertOne_.get();
      const int rows = batch ? kRowsPerInsert : 1;
      for (int i = 0; i < rows; ++i, ++next)
        bindPost(insert, i * kColumns, static_cast<std::int64_t>(next + 1), posts[next]);
      if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("raw insert failed");
      sqlite3_reset(insert);
    }
    database_.execute("COMMIT");
  }

 private:
  RawDatabase& database_;
  RawStatement insertOne_;
  RawStatement insertBatch_;
};

void storeInsert(kit::Store& store, const std::vector<PostValues>& posts) {
  for (const auto& post : posts) {
    auto row = store.insert(postEntity());
    row->setInteger("id", post.id);
    row->setText("mr_user", post.user);
    row->setText("categ", kCateg);
    row->setText("account_id", post.account);
    row->setText("content", post.content);
    row->setText("add_time", post.addTime);
    row->setInteger("add_time_i", 1577836800 + post.id);
    row->setText("nickname", post.nickname);
  }
}

void storeSave(kit::Store& store, const std::vector<PostValues>& posts) {
  storeInsert(store, posts);
  if (!store.save()) throw std::runtime_error("save failed");
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void reportRatio(benchmark::State& state, double storeSeconds, double rawSeconds) {
  state.counters["store_ms"] = benchmark::Counter(storeSeconds * 1e3 / state.iterations());
  state.counters["raw_ms"] = benchmark::Counter(rawSeconds * 1e3 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(storeSeconds / rawSeconds);
}

void reportRowBytes(benchmark::State& state, double heldBytes, const std::vector<PostValues>& posts) {
  state.counters["row_bytes"] = benchmark::Counter(heldBytes / static_cast<double>(posts.size()));
  state.counters["data_bytes"] = benchmark::Counter(dataBytes(posts));
}

// One save of the same posts on each side, each into a new file.
struct SaveTimes {
  double rawSeconds = 0;
  double rowsSeconds = 0;   // the store's making of the rows in memory
  double storeSeconds = 0;  // the store's whole save: making the rows and writing them
};

SaveTimes saveOnBothSides(const BenchFolder& folder, const std::vector<PostValues>& posts) {
  SaveTimes times;
  folder.remove("raw.sqlite");
  folder.remove("store.sqlite");
  {
    RawDatabase raw(folder.file("raw.sqlite"));
    RawSave save(raw);
    const auto start = Clock::now();
    save.save(posts);
    times.rawSeconds = secondsSince(start);
  }
  auto store = kit::Store::open(folder.file("store.sqlite"));
  store->count(postEntity());  // makes the table and its statements, as the raw side does before timing
  auto start = Clock::now();
  storeInsert(*store, posts);
  times.rowsSeconds = secondsSince(start);
  start = Clock::now();
  if (!store->save()) throw std::runtime_error("save failed");
  times.storeSeconds = times.rowsSeconds + secondsSince(start);
  return times;
}

// What the rows of `posts` hold in the heap before they are saved.
double heldBytesOfRows(const BenchFolder& folder, const std::vector<PostValues>& posts) {
  folder.remove("store.sqlite");
  auto store = kit::Store::open(folder.file("store.sqlite"));
  store->count(postEntity());
  const double heapBefore = heapBytes();
  storeInsert(*store, posts);
  return heapBytes() - heapBefore;  // unsaved, as nothing here is asked to be written
}

// The posts of a size, made once a process, and what their rows hold, measured once: reading
// malloc's counts walks its free lists, which a timed round must not do.
struct WarmedPosts {
  std::vector<PostValues> posts;
  double rowsHeldBytes = 0;
};

// Both sides save the posts once before any round is timed. A process's first save of many rows
// takes the rows' memory fresh from the system, which this VM backs page by page once the host
// has reclaimed it (75-180 ms per 34 MB), while the raw side needs no memory of its size; later
// saves reuse what the allocator kept (see setAllocatorLimits). Made anew for each call of a
// benchmark, the posts would take the memory the previous call's rows left, and send the rows to
// fresh memory again.
const WarmedPosts& warmedPosts(const BenchFolder& folder, int count) {
  static std::map<int, WarmedPosts> posts;
  auto [kept, made] = posts.try_emplace(count);
  if (made) {
    kept->second.posts = makePosts(count);
    kept->second.rowsHeldBytes = heldBytesOfRows(folder, kept->second.posts);
    saveOnBothSides(folder, kept->second.posts);
  }
  return kept->second;
}

void BM_SaveRows(benchmark::State& state) {
  const BenchFolder folder;
  const auto& warmed = warmedPosts(folder, static_cast<int>(state.range(0)));
  SaveTimes total;
  for (auto _ : state) {
    const SaveTimes round = saveOnBothSides(folder, warmed.posts);
    total.rawSeconds += round.rawSeconds;
    total.rowsSeconds += round.rowsSeconds;
    total.storeSeconds += round.storeSeconds;
    state.SetIterationTime(round.storeSeconds);
  }
  reportRatio(state, total.storeSeconds, total.rawSeconds);
  // The store's time splits into making the rows in memory and writing them.
  state.counters["rows_ms"] = benchmark::Counter(total.rowsSeconds * 1e3 / state.iterations());
  reportRowBytes(state, warmed.rowsHeldBytes, warmed.posts);
}
BENCHMARK(BM_SaveRows)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A million new rows held before their save: the time to make them and what they hold, heap
// and resident memory alike.
void BM_HoldRows(benchmark::State& state) {
  const BenchFolder folder;
  const auto posts = makePosts(static_cast<int>(state.range(0)));
  double heldBytes = 0;
  for (auto _ : state) {
    auto store = kit::Store::open(folder.file("store.sqlite"));
    store->count(postEntity());
    const double heapBefore = heapBytes();
    const auto start = Clock::now();
    storeInsert(*store, posts);
    state.SetIterationTime(secondsSince(start));
    heldBytes += heapBytes() - heapBefore;
    state.PauseTiming();
    store.reset();  // unsaved, as nothing here is asked to be written
    folder.remove("store.sqlite");
    state.ResumeTiming();
  }
  reportRowBytes(state, heldBytes / state.iterations(), posts);
  state.counters["held_mb"] = benchmark::Counter(heldBytes / state.iterations() / 1e6);
}
BENCHMARK(BM_HoldRows)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

struct FetchedPost {
  std::int64_t key;
  std::int64_t id;
  std::string user, categ, account, content, addTime, nickname;
  std::int64_t addTimeI;
};

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr ? std::string()
                         : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

void BM_FetchNewest10(benchmark::State& state) {
  const BenchFolder folder;
  const auto rowCount = static_cast<int>(state.range(0));
  const auto posts = makePosts(rowCount);
  RawDatabase raw(folder.file("raw.sqlite"));
  RawSave(raw).save(posts);
  auto store = kit::Store::open(folder.file("store.sqlite"));
  storeSave(*store, posts);

  const RawStatement selectStatement(
      raw,
      "SELECT Z_PK, id, mr_user, categ, account_id, content, add_time, add_time_i, nickname FROM Post "
      "WHERE mr_user = ? AND id < ? ORDER BY id DESC LIMIT ?");
  sqlite3_stmt* select = selectStatement.get();
  const std::string user = "7";
  double storeSeconds = 0;
  double rawSeconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      std::vector<FetchedPost> rows;
      bindText(select, 1, user);
      sqlite3_bind_int64(select, 2, rowCount);
      sqlite3_bind_int64(select, 3, 10);
      while (sqlite3_step(select) == SQLITE_ROW) {
        rows.push_back({sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1), columnText(select, 2),
                        columnText(select, 3), columnText(select, 4), columnText(select, 5), columnText(select, 6),
                        columnText(select, 8), sqlite3_column_int64(select, 7)});
      }
      sqlite3_reset(select);
      if (rows.size() != 10) throw std::runtime_error("raw fetch found the wrong rows");
    }
    rawSeconds += secondsSince(start);

    start = Clock::now();
    {
      auto rows = store->fetch(kit::FetchRequest(postEntity())
                                   .where({"mr_user == %@ AND id < %@", user, rowCount})
                                   .sortBy("id", false)
                                   .limit(10));
      if (rows.size() != 10) throw std::runtime_error("store fetch found the wrong rows");
    }
    const double elapsed = secondsSince(start);
    storeSeconds += elapsed;
    state.SetIterationTime(elapsed);
  }
  reportRatio(state, storeSeconds, rawSeconds);
}
BENCHMARK(BM_FetchNewest10)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// The allocator set up as the application sets it, so that rows reuse the memory earlier rows left.
int main(int argc, char** argv) {
  setAllocatorLimits();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
