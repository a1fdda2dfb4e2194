#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <type_traits>
#include <utility>

#include "kit/data/LockedStore.h"
#include "kit/foundation/Result.h"
#include "server/store/ReaderPool.h"
#include "server/store/SchoolTransaction.h"

namespace school {

class SchoolSchema;

// The service's one data file, which every book keeps its tables in, so that a change spanning
// books is one transaction. Writes take the one writing connection in turn; reads go to a pool of
// reading connections and, with the file's WAL journal, wait neither for writes nor for each
// other. The file is brought to the schema it is opened with (see SchoolSchema).
class SchoolDatabase {
 public:
  // Opens or creates the file, brought to the schema's last step, with as many reading connections
  // as requests may read at once, or says why it cannot be opened.
  static kit::Result<std::unique_ptr<SchoolDatabase>> open(const std::filesystem::path& file,
                                                           const SchoolSchema& schema, std::size_t readers = 1);
  SchoolDatabase(const SchoolDatabase&) = delete;
  SchoolDatabase& operator=(const SchoolDatabase&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // Runs a function on the writing connection; as with kit::LockedStore, rows must not leave it.
  template <typename Function>
  decltype(auto) write(Function&& function) {
    return writer_->access(std::forward<Function>(function));
  }

  // Runs a function on a reading connection of its own; it sees every committed write.
  template <typename Function>
  decltype(auto) read(Function&& function) const {
    return readers_->access(std::forward<Function>(function));
  }

  // Runs `change`, which stages rows of any books on the transaction and answers a
  // kit::Result<void, E>, and commits them together when it succeeds; else its refusal, or the
  // failed save as an E, with nothing written.
  template <typename Change>
  std::invoke_result_t<Change, SchoolTransaction&> transact(Change&& change) {
    return writer_->access([&](kit::Store& store) -> std::invoke_result_t<Change, SchoolTransaction&> {
      SchoolTransaction transaction(store);
      KIT_TRY(std::forward<Change>(change)(transaction));
      KIT_TRY(transaction.commit());
      return {};
    });
  }

 private:
  SchoolDatabase(std::filesystem::path file, std::unique_ptr<kit::LockedStore> writer,
                 std::unique_ptr<ReaderPool> readers);

  std::filesystem::path file_;
  std::unique_ptr<kit::LockedStore> writer_;
  std::unique_ptr<ReaderPool> readers_;
};

}  // namespace school
