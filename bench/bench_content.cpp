// Costs of the encrypted database: creating and keying, opening, one saved value, a load,
// and the same write on an unencrypted file for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/db/cipher.h"
#include "content/db/db_manager.h"
#include "content/db/db_worker2.h"
#include "content/game_state/game_state.h"
#include "content/game_state/state_table.h"
#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"

namespace {

constexpr const char* kBenchKey = "bench-key-not-shipped";

// A private directory for one benchmark, with the manager and settings pointed at it.
class Workspace {
  public:
    Workspace() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("zubrel-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        engine::setLogSink([](std::string_view) {});
        engine::FileUtils::getInstance()->setWritablePath(dir_.string());
        engine::SettingsStore::getInstance()->reload();
        auto* manager = zubrel::DBManager::getInstance();
        manager->setDirectory(path());
        manager->setDatabaseKey(kBenchKey);
    }
    ~Workspace() {
        zubrel::GameState::destroyInstance();
        zubrel::DBManager::destroyInstance();
        engine::setLogSink({});
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    std::string path() const { return dir_.string() + "/"; }

  private:
    std::filesystem::path dir_;
};

void BM_ColdStartCreateAndKey(benchmark::State& state) {
    Workspace workspace;
    auto* manager = zubrel::DBManager::getInstance();
    for (auto _ : state) {
        manager->initDatabase();
        state.PauseTiming();
        manager->closeDatabase();
        std::filesystem::remove(manager->getDatabasePath());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartCreateAndKey)->Unit(benchmark::kMillisecond);

void BM_OpenAndKeyExistingFile(benchmark::State& state) {
    Workspace workspace;
    auto* manager = zubrel::DBManager::getInstance();
    manager->initDatabase();
    for (auto _ : state) {
        manager->closeDatabase();
        // The key is derived at the first read, so the open includes one.
        benchmark::DoNotOptimize(manager->getDatabaseVersion());
    }
}
BENCHMARK(BM_OpenAndKeyExistingFile)->Unit(benchmark::kMillisecond);

void BM_SaveValue(benchmark::State& state) {
    Workspace workspace;
    zubrel::DBManager::getInstance()->initDatabase();
    zubrel::GameState* game = zubrel::GameState::getInstance();
    game->loadGameState();
    int coins = 0;
    for (auto _ : state) {
        game->saveCoin(++coins);
    }
}
BENCHMARK(BM_SaveValue)->Unit(benchmark::kMicrosecond);

void BM_LoadGameState(benchmark::State& state) {
    Workspace workspace;
    zubrel::DBManager::getInstance()->initDatabase();
    zubrel::GameState::getInstance()->loadGameState();
    for (auto _ : state) {
        state.PauseTiming();
        zubrel::GameState::destroyInstance();
        zubrel::GameState* game = zubrel::GameState::getInstance();
        state.ResumeTiming();
        benchmark::DoNotOptimize(game->loadGameState());
    }
}
BENCHMARK(BM_LoadGameState)->Unit(benchmark::kMicrosecond);

// The saveValue write on a raw connection: arg 1 keyed, arg 0 plain SQLite.
void BM_SameWrite(benchmark::State& state) {
    Workspace workspace;
    const std::string file = workspace.path() + "compare.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (state.range(0) == 1 && !zubrel::keyConnection(db, kBenchKey)) {
        state.SkipWithError("keying failed");
    }
    zubrel::DBWorker2::getInstance()->createDatabase(db);
    int coins = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zubrel::storeStateValue(db, "coin", std::to_string(++coins)));
    }
    sqlite3_close(db);
}
BENCHMARK(BM_SameWrite)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
