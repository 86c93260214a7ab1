/*
 * Runs initdb and pg_ctl as child processes to bring up one private PostgreSQL server per process,
 * then creates numbered databases in it through libpq. The constructor does the whole start; a
 * failed step leaves running_ false and a reason in error_, and createDatabase() then returns an
 * empty string. Data, socket and log share one temporary folder, which the destructor deletes
 * after stopping the server.
 */
#include "tests/server/postgres_cluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace server_testing {
namespace {

// initdb refuses to run as root, so root runs the cluster as the package's "postgres" user.
constexpr const char* kClusterUser = "postgres";

// Blocks until the program ends. Only exit code 0 counts as success; a death by signal or a
// program that cannot be started (127) gives false.
bool run(const std::vector<std::string>& command) {
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        std::vector<char*> arguments;
        for (const std::string& part : command)
            arguments.push_back(const_cast<char*>(part.c_str()));
        arguments.push_back(nullptr);
        // The cluster's chatter would hide the test output; its log file keeps it.
        if (std::FILE* null = std::freopen("/dev/null", "w", stdout))
            (void)null;
        execvp(arguments[0], arguments.data());
        // _exit and not exit: the child must not run the test process's exit handlers or flush its
        // copied buffers.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The environment variable wins unchecked. The folder from pg_config counts only if it holds
// initdb, and otherwise a fixed path is used.
std::string findBinDir() {
    if (const char* configured = std::getenv("ZUBREL_PG_BINDIR"))
        return configured;
    std::string found;
    if (std::FILE* pipe = popen("pg_config --bindir 2>/dev/null", "r")) {
        char line[512];
        if (std::fgets(line, sizeof line, pipe))
            found = line;
        pclose(pipe);
    }
    while (!found.empty() && (found.back() == '\n' || found.back() == ' '))
        found.pop_back();
    if (!found.empty() && std::filesystem::exists(found + "/initdb"))
        return found;
    return "/usr/lib/postgresql/15/bin";
}

}  // namespace

PostgresCluster& PostgresCluster::shared() {
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster() : binDir_(findBinDir()), asPostgresUser_(getuid() == 0) {
    char pattern[] = "/tmp/zubrel-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        error_ = "cannot make a temporary folder";
        return;
    }
    folder_ = pattern;
    // mkdtemp opens the folder to its owner alone, so the postgres user could not write there
    // without this.
    if (asPostgresUser_) {
        const passwd* user = getpwnam(kClusterUser);
        if (!user || chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            error_ = "cannot hand the cluster folder to the postgres user";
            return;
        }
    }
    const std::vector<std::string> prefix =
        asPostgresUser_ ? std::vector<std::string>{"runuser", "-u", kClusterUser, "--"}
                        : std::vector<std::string>{};
    auto command = [&](std::vector<std::string> tail) {
        std::vector<std::string> whole = prefix;
        whole.insert(whole.end(), tail.begin(), tail.end());
        return whole;
    };
    if (!run(command({binDir_ + "/initdb", "-D", folder_ + "/data", "-A", "trust", "-U", "postgres",
                      "--no-sync", "-E", "UTF8", "--locale=C.UTF-8"}))) {
        error_ = "initdb failed (is the postgresql package installed?)";
        return;
    }
    // No TCP at all; fsync off, the data is thrown away.
    if (!run(command({binDir_ + "/pg_ctl", "-D", folder_ + "/data", "-w", "-l", folder_ + "/log",
                      "-o", "-k " + folder_ + " -c listen_addresses= -F", "start"}))) {
        error_ = "pg_ctl start failed; see " + folder_ + "/log";
        return;
    }
    // pg_ctl ran with -w, so the server is already accepting connections.
    running_ = true;
}

PostgresCluster::~PostgresCluster() {
    if (running_) {
        // An immediate stop skips the orderly shutdown, which is fine for data about to be
        // deleted.
        std::vector<std::string> stop{
            binDir_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "immediate", "-w", "stop"};
        if (asPostgresUser_)
            stop.insert(stop.begin(), {"runuser", "-u", kClusterUser, "--"});
        run(stop);
    }
    if (!folder_.empty()) {
        // The error_code overload keeps remove_all from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

std::string PostgresCluster::uri(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + folder_ + "&user=postgres";
}

std::string PostgresCluster::createDatabase() {
    if (!running_)
        return "";
    // CREATE DATABASE needs a connection to an existing database, here "postgres". PQfinish also
    // has to free a connection that failed.
    const std::unique_ptr<PGconn, decltype(&PQfinish)> admin(PQconnectdb(uri("postgres").c_str()),
                                                             &PQfinish);
    if (PQstatus(admin.get()) != CONNECTION_OK)
        return "";
    // The first name is test_1. A failed attempt uses up its number too.
    const std::string name = "test_" + std::to_string(++databases_);
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexec(admin.get(), ("CREATE DATABASE " + name).c_str()), &PQclear);
    return PQresultStatus(result.get()) == PGRES_COMMAND_OK ? uri(name) : "";
}

}  // namespace server_testing
