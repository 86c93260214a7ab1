// Times the asset build of this build tree: everything from scratch (the tools already built,
// downloads already cached) and a rebuild with nothing changed, which should do no asset work.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it is passed on so that the build runs with this
// process's environment.
extern char** environ;

namespace {

// Runs the assets target in a child process and waits for it; true only when the child started and
// exited with status 0.
bool buildAssets() {
    std::vector<std::string> args = {ZUBREL_CMAKE_COMMAND,
                                     "--build",
                                     ZUBREL_BINARY_DIR,
                                     "--target",
                                     "assets",
                                     "-j4",
                                     "--",
                                     "--quiet"};
    // These pointers refer to the strings in args, so args must stay alive and unchanged until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is discarded; error messages still reach the terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: pid is valid only after a successful spawn, and the exit status has
    // meaning only after a normal exit, so a child killed by a signal counts as failed.
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void removeAssetOutputs() {
    std::filesystem::remove_all(ZUBREL_BINARY_DIR "/resources");
    std::filesystem::remove_all(ZUBREL_BINARY_DIR "/assets/work");
}

void BM_AssetBuildFromScratch(benchmark::State& state) {
    for (auto _ : state) {
        // Deleting the old outputs is kept out of the measured time.
        state.PauseTiming();
        removeAssetOutputs();
        state.ResumeTiming();
        if (!buildAssets()) {
            state.SkipWithError("the asset build failed");
            return;
        }
    }
}
// Real time is used because the work happens in child processes, which this process's own CPU time
// would not show.
BENCHMARK(BM_AssetBuildFromScratch)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AssetNoOpRebuild(benchmark::State& state) {
    // This unmeasured build brings the outputs up to date, so that the first timed pass already
    // has nothing to do.
    if (!buildAssets()) {
        state.SkipWithError("the asset build failed");
        return;
    }
    for (auto _ : state) {
        if (!buildAssets()) {
            state.SkipWithError("the asset build failed");
            return;
        }
    }
}
BENCHMARK(BM_AssetNoOpRebuild)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
