#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {

// The cells a list keeps off screen, by reuse identifier, and the factories of the identifiers
// registered with a cell class. `Cell` answers reuseIdentifier() and prepareForReuse().
template <class Cell>
class CellReusePool {
 public:
  using Factory = std::function<std::shared_ptr<Cell>()>;

  void registerFactory(const std::string& identifier, Factory factory) {
    factories_.insert_or_assign(identifier, std::move(factory));
  }
  bool isRegistered(const std::string& identifier) const { return factories_.contains(identifier); }

  // A parked cell, prepared for reuse; else a new one when the identifier is registered; else
  // nullptr.
  std::shared_ptr<Cell> dequeue(const std::string& identifier) {
    if (auto it = parked_.find(identifier); it != parked_.end() && !it->second.empty()) {
      std::shared_ptr<Cell> cell = std::move(it->second.back());
      it->second.pop_back();
      cell->prepareForReuse();
      return cell;
    }
    if (auto it = factories_.find(identifier); it != factories_.end()) return it->second();
    return nullptr;
  }

  // Cells without an identifier cannot be asked for again and are let go.
  void enqueue(std::shared_ptr<Cell> cell) {
    if (cell->reuseIdentifier().empty()) return;
    parked_[cell->reuseIdentifier()].push_back(std::move(cell));
  }

  std::size_t parkedCount() const {
    std::size_t count = 0;
    for (const auto& [identifier, cells] : parked_) count += cells.size();
    return count;
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::vector<std::shared_ptr<Cell>>, std::less<>> parked_;
};

}  // namespace kit
