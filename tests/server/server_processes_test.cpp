// Several zubrel-server processes on one database: what one has accepted, none accepts again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "protocol/answer.h"
#include "server/error_codes.h"
#include "tests/server/signed_requests.h"
#include "tests/server/storage_engines.h"

namespace zubrel::server {
namespace {

using server_testing::Engine;

// One server program, stopped with SIGTERM when this goes away.
class ServerProcess {
  public:
    ServerProcess(const std::string& database, const std::string& folder, const std::string& name) {
        portFile_ = folder + name + ".port";
        const std::vector<std::string> arguments{ZUBREL_SERVER_BINARY,
                                                 "--config",
                                                 ZUBREL_SERVER_CONFIG,
                                                 "--port",
                                                 "0",
                                                 "--database",
                                                 database,
                                                 "--data-dir",
                                                 folder,
                                                 "--resources",
                                                 ZUBREL_RESOURCE_ROOT,
                                                 "--port-file",
                                                 portFile_};
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }

    ~ServerProcess() {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }

    // The port once the server listens; 0 when it did not come up within a few seconds.
    std::uint16_t waitForPort() {
        for (int i = 0; i < 200; ++i) {
            std::ifstream file(portFile_);
            int port = 0;
            if (file >> port && port > 0)
                return static_cast<std::uint16_t>(port);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

  private:
    pid_t pid_ = -1;
    std::string portFile_;
};

class ServerProcessesTest : public testing::TestWithParam<Engine> {};

TEST_P(ServerProcessesTest, ANonceAcceptedByOneProcessIsRefusedByAnother) {
    testing_support::TempDir folder;
    const std::string database = server_testing::freshDatabase(GetParam(), folder);
    ASSERT_FALSE(database.empty());
    ServerProcess first(database, folder.path(), "first");
    ServerProcess second(database, folder.path(), "second");
    const std::uint16_t firstPort = first.waitForPort();
    const std::uint16_t secondPort = second.waitForPort();
    ASSERT_NE(firstPort, 0);
    ASSERT_NE(secondPort, 0);

    const ServerSettings settings = server_testing::testSettings(database);
    server_testing::HttpClient toFirst(firstPort);
    server_testing::HttpClient toSecond(secondPort);
    const std::string target = server_testing::signedTarget(settings, {});
    const protocol::Answer accepted = protocol::Answer::read(toFirst.get(target).body);
    ASSERT_TRUE(accepted.succeeded()) << accepted.msg();
    EXPECT_EQ(protocol::Answer::read(toSecond.get(target).body).error(),
              static_cast<int>(ErrorCode::NonceUsed));
    EXPECT_EQ(protocol::Answer::read(toFirst.get(target).body).error(),
              static_cast<int>(ErrorCode::NonceUsed));

    // And both serve the same player.
    const protocol::Answer fromSecond =
        protocol::Answer::read(toSecond.get(server_testing::signedTarget(settings, {})).body);
    EXPECT_EQ(fromSecond.payload("data").text("id"), accepted.payload("data").text("id"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerProcessesTest,
                         testing::Values(Engine::Sqlite, Engine::Postgres),
                         server_testing::engineName);

}  // namespace
}  // namespace zubrel::server
