// Costs of the encrypted database: creating and keying, opening, one saved value, a load,
// and the same steps on an unencrypted file in the same journal mode for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/db/db_manager.h"
#include "content/db/db_worker2.h"
#include "content/db/keyed_connection.h"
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
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(manager->getDatabasePath() + suffix);
        }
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
BENCHMARK(BM_OpenAndKeyExistingFile)->Unit(benchmark::kMicrosecond);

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

// A raw connection on the file: keyed as the game keys (encrypted) or plain SQLite, in the
// game's write-ahead log or in the rollback journal earlier builds used.
sqlite3* openRaw(const std::string& file, bool encrypted, bool writeAheadLog) {
    sqlite3* db = nullptr;
    if (encrypted) {
        db = zubrel::openKeyed(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kBenchKey).db;
    } else if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
    }
    if (db != nullptr && writeAheadLog) {
        zubrel::useWriteAheadLog(db);
    }
    return db;
}

// Creation with the seed script on a raw connection; args: encrypted, write-ahead log.
void BM_CreateAndSeed(benchmark::State& state) {
    Workspace workspace;
    const std::string file = workspace.path() + "compare.sqlite";
    for (auto _ : state) {
        sqlite3* db = openRaw(file, state.range(0) == 1, state.range(1) == 1);
        if (db == nullptr || zubrel::DBWorker2::getInstance()->createDatabase(db) != SQLITE_OK) {
            state.SkipWithError("creation failed");
        }
        sqlite3_close(db);
        state.PauseTiming();
        std::filesystem::remove(file);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAndSeed)
    ->ArgNames({"encrypted", "wal"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// Open, key and the first read of an existing file; args: encrypted, write-ahead log.
void BM_OpenAndFirstRead(benchmark::State& state) {
    Workspace workspace;
    const std::string file = workspace.path() + "compare.sqlite";
    const bool encrypted = state.range(0) == 1;
    sqlite3* seeded = openRaw(file, encrypted, state.range(1) == 1);
    zubrel::DBWorker2::getInstance()->createDatabase(seeded);
    sqlite3_close(seeded);
    for (auto _ : state) {
        sqlite3* db = openRaw(file, encrypted, false);
        benchmark::DoNotOptimize(
            sqlite3_exec(db, "SELECT * FROM game_state WHERE gs_key LIKE 'db_version';", nullptr,
                         nullptr, nullptr));
        sqlite3_close(db);
    }
}
BENCHMARK(BM_OpenAndFirstRead)
    ->ArgNames({"encrypted", "wal"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// The saveValue write on a raw connection; args: encrypted, write-ahead log (0: the rollback
// journal with full syncs, as before).
void BM_SameWrite(benchmark::State& state) {
    Workspace workspace;
    const std::string file = workspace.path() + "compare.sqlite";
    sqlite3* db = openRaw(file, state.range(0) == 1, state.range(1) == 1);
    if (db == nullptr) {
        state.SkipWithError("open failed");
        return;
    }
    zubrel::DBWorker2::getInstance()->createDatabase(db);
    int coins = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zubrel::storeStateValue(db, "coin", std::to_string(++coins)));
    }
    sqlite3_close(db);
}
BENCHMARK(BM_SameWrite)
    ->ArgNames({"encrypted", "wal"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
