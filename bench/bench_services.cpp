// Engine services: one settings write made durable, and one HTTP round trip on loopback.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/base/autorelease_pool.h"
#include "engine/base/main_thread_queue.h"
#include "engine/net/http_client.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "tests/support/loopback_server.h"

namespace {

// A settings file like the game's: a few dozen keys, one of them changed per iteration.
void BM_SettingsSetAndFlush(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "zubrel-bench-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    engine::FileUtils::getInstance()->setWritablePath(dir);
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    store.reload();
    for (int i = 0; i < 30; ++i) {
        store.setIntegerForKey("key" + std::to_string(i), i);
    }
    store.setStringForKey("language", "en");
    int value = 0;
    for (auto _ : state) {
        store.setIntegerForKey("LastBonusTime", ++value);
        if (!store.flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsSetAndFlush)->Unit(benchmark::kMicrosecond);

// Send, transfer on the worker, deliver through the main-thread queue.
void BM_HttpLoopbackRoundTrip(benchmark::State& state) {
    const testing_support::LoopbackServer server;
    const std::string url = server.url("/text/ping");
    for (auto _ : state) {
        bool delivered = false;
        auto* request = engine::create<engine::HttpRequest>();
        request->setUrl(url);
        request->setCallback([&delivered](engine::HttpResponse&) { delivered = true; });
        engine::HttpClient::getInstance()->send(request);
        while (!delivered) {
            engine::MainThreadQueue::getInstance()->runPending();
            std::this_thread::yield();
        }
        engine::AutoreleasePool::getInstance()->drain();
    }
}
BENCHMARK(BM_HttpLoopbackRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
