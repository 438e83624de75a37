// Costs of the store calls the game makes all the time: a set followed by a
// save (nearly every change), and plain reads (every access, never cached).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/store/MemoryStore.h"
#include "engine/store/desktop/SqliteStore.h"

namespace engine {
namespace {

// A store of the given backend with a folder of its own, removed afterwards.
template <class Store>
class BenchStore {
 public:
  BenchStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "harvester-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    store_ = Open();
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  KeyValueStore& store() { return *store_; }

 private:
  std::unique_ptr<KeyValueStore> Open() {
    if constexpr (std::is_same_v<Store, SqliteStore>) {
      return std::make_unique<SqliteStore>(dir_ + "/store.db");
    } else {
      return std::make_unique<Store>();
    }
  }

  std::string dir_;
  std::unique_ptr<KeyValueStore> store_;
};

// A store about the size the game keeps, so lookups and pages are realistic.
void Fill(KeyValueStore& store) {
  for (int i = 0; i < 300; ++i) store.SetInt("upgrade_level_" + std::to_string(i), i);
  store.Save();
}

template <class Store>
void BM_StoreSave(benchmark::State& state) {
  BenchStore<Store> bench;
  KeyValueStore& store = bench.store();
  Fill(store);
  int coins = 0;
  for (auto _ : state) {
    store.SetInt("coins", ++coins);
    store.Save();
  }
}
BENCHMARK_TEMPLATE(BM_StoreSave, SqliteStore);
BENCHMARK_TEMPLATE(BM_StoreSave, MemoryStore);

template <class Store>
void BM_StoreGetInt(benchmark::State& state) {
  BenchStore<Store> bench;
  KeyValueStore& store = bench.store();
  Fill(store);
  const std::string key = "upgrade_level_150";
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK_TEMPLATE(BM_StoreGetInt, SqliteStore);
BENCHMARK_TEMPLATE(BM_StoreGetInt, MemoryStore);

}  // namespace
}  // namespace engine
