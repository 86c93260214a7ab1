// The storage suite, run on both engines.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "server/storage/migrations.h"
#include "server/storage/storage.h"
#include "tests/server/storage_engines.h"

namespace zubrel::server {
namespace {

using server_testing::Engine;

class StorageTest : public testing::TestWithParam<Engine> {
  protected:
    void SetUp() override {
        database_ = server_testing::freshDatabase(GetParam(), folder_);
        ASSERT_FALSE(database_.empty());
    }

    std::unique_ptr<StorageConnection> open() {
        std::string error;
        auto connection = openStorage(database_, error);
        EXPECT_TRUE(connection) << error;
        return connection;
    }

    testing_support::TempDir folder_;
    std::string database_;
};

TEST_P(StorageTest, FirstRequestOfADeviceCreatesOnePlayerWithDefaultsAndAPublicIdAboveOne) {
    auto db = open();
    ASSERT_TRUE(db && db->begin());
    const auto first = db->findOrCreatePlayer("device-a");
    const auto again = db->findOrCreatePlayer("device-a");
    const auto second = db->findOrCreatePlayer("device-b");
    ASSERT_TRUE(db->commit());
    ASSERT_TRUE(first && again && second);
    EXPECT_EQ(first->gid, again->gid);
    EXPECT_NE(first->gid, second->gid);
    for (const auto& player : {*first, *second}) {
        EXPECT_GE(player.gid, kFirstGid);
        EXPECT_LE(player.gid, kLastGid);
    }
    EXPECT_EQ(first->uid, "device-a");
    EXPECT_EQ(first->name, kDefaultName);
    EXPECT_EQ(first->nationality, kDefaultNationality);
    EXPECT_EQ(first->icon, kDefaultIcon);
    EXPECT_EQ(first->rank, 0);

    bool failed = false;
    const auto byGid = db->findPlayerByGid(second->gid, failed);
    ASSERT_TRUE(byGid);
    EXPECT_EQ(byGid->uid, "device-b");
    EXPECT_FALSE(db->findPlayerByGid(kLastGid, failed));
    EXPECT_FALSE(failed);
}

TEST_P(StorageTest, ANonceIsUsedOncePerDeviceAcrossConnectionsAndWithinATransaction) {
    auto a = open();
    auto b = open();
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->begin());
    EXPECT_EQ(a->claimNonce("dev", "n1", 1000), NonceClaim::Fresh);
    EXPECT_EQ(a->claimNonce("dev", "n1", 1000), NonceClaim::AlreadyUsed);
    EXPECT_EQ(a->claimNonce("other", "n1", 1000), NonceClaim::Fresh);
    ASSERT_TRUE(a->commit());

    ASSERT_TRUE(b->begin());
    EXPECT_EQ(b->claimNonce("dev", "n1", 1000), NonceClaim::AlreadyUsed);
    EXPECT_EQ(b->claimNonce("dev", "n2", 1000), NonceClaim::Fresh);
    ASSERT_TRUE(b->commit());
}

TEST_P(StorageTest, AClaimRolledBackLeavesTheNonceUnused) {
    auto db = open();
    ASSERT_TRUE(db && db->begin());
    EXPECT_EQ(db->claimNonce("dev", "n1", 1000), NonceClaim::Fresh);
    db->rollback();
    ASSERT_TRUE(db->begin());
    EXPECT_EQ(db->claimNonce("dev", "n1", 1000), NonceClaim::Fresh);
    ASSERT_TRUE(db->commit());
}

TEST_P(StorageTest, TwoConnectionsRacingForOneNonceGetItOnce) {
    auto a = open();
    auto b = open();
    ASSERT_TRUE(a && b);
    constexpr int kRounds = 20;
    std::atomic<int> fresh{0};
    auto racer = [&](StorageConnection& db) {
        for (int i = 0; i < kRounds; ++i) {
            ASSERT_TRUE(db.begin());
            if (db.claimNonce("dev", "nonce-" + std::to_string(i), 1000) == NonceClaim::Fresh)
                ++fresh;
            ASSERT_TRUE(db.commit());
        }
    };
    std::thread first(racer, std::ref(*a));
    std::thread second(racer, std::ref(*b));
    first.join();
    second.join();
    EXPECT_EQ(fresh.load(), kRounds);
}

TEST_P(StorageTest, PurgeForgetsOnlyNoncesOlderThanTheCutOff) {
    auto db = open();
    ASSERT_TRUE(db && db->begin());
    EXPECT_EQ(db->claimNonce("dev", "old", 1000), NonceClaim::Fresh);
    EXPECT_EQ(db->claimNonce("dev", "edge", 2000), NonceClaim::Fresh);
    EXPECT_TRUE(db->purgeNoncesBefore(2000));
    EXPECT_EQ(db->claimNonce("dev", "old", 1000), NonceClaim::Fresh);
    EXPECT_EQ(db->claimNonce("dev", "edge", 2000), NonceClaim::AlreadyUsed);
    ASSERT_TRUE(db->commit());
}

TEST_P(StorageTest, ProfileTextsComeBackByteForByteAndAnAbsentIconStaysAsItWas) {
    auto db = open();
    ASSERT_TRUE(db && db->begin());
    ASSERT_TRUE(db->findOrCreatePlayer("dev"));
    const std::string name = "O'Brien \"50%\" a/b \xC3\xA9\xE4\xB8\xAD; DROP TABLE players";
    ASSERT_TRUE(db->updateProfile("dev", ProfileUpdate{name, "DE", "https://pics.example/a.png"}));
    ASSERT_TRUE(db->updateProfile("dev", ProfileUpdate{name, "FR", std::nullopt}));
    ASSERT_TRUE(db->commit());

    auto reader = open();
    ASSERT_TRUE(reader && reader->begin());
    const auto player = reader->findOrCreatePlayer("dev");
    reader->rollback();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name, name);
    EXPECT_EQ(player->nationality, "FR");
    EXPECT_EQ(player->icon, "https://pics.example/a.png");
}

TEST_P(StorageTest, ReopeningKeepsThePlayersAndTheNewestSchemaVersion) {
    const auto migrations =
        GetParam() == Engine::Sqlite ? sqliteMigrations() : postgresMigrations();
    std::int64_t gid = 0;
    {
        auto db = open();
        ASSERT_TRUE(db && db->begin());
        gid = db->findOrCreatePlayer("dev")->gid;
        ASSERT_TRUE(db->commit());
        EXPECT_EQ(db->schemaVersion(), migrations.back().version);
    }
    auto db = open();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->schemaVersion(), migrations.back().version);
    ASSERT_TRUE(db->begin());
    EXPECT_EQ(db->findOrCreatePlayer("dev")->gid, gid);
    ASSERT_TRUE(db->commit());
}

TEST(Migrations, BothEnginesGetEveryVersionWithEveryPartSpelledOut) {
    const auto sqlite = sqliteMigrations();
    const auto postgres = postgresMigrations();
    ASSERT_EQ(sqlite.size(), postgres.size());
    for (std::size_t i = 0; i < sqlite.size(); ++i) {
        EXPECT_EQ(sqlite[i].version, static_cast<int>(i) + 1);
        EXPECT_EQ(postgres[i].version, sqlite[i].version);
        EXPECT_EQ(sqlite[i].sql.find('{'), std::string::npos) << sqlite[i].sql;
        EXPECT_EQ(postgres[i].sql.find('{'), std::string::npos) << postgres[i].sql;
    }
}

TEST(StorageOpen, ABadDatabaseIsReportedWithoutItsPassword) {
    std::string error;
    EXPECT_FALSE(openStorage(
        "postgresql://someone:hunter2-secret@127.0.0.1:1/none?connect_timeout=2", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("hunter2-secret"), std::string::npos) << error;
    EXPECT_FALSE(openStorage("/nonexistent-folder/for/sure/server.sqlite", error));
}

INSTANTIATE_TEST_SUITE_P(Engines, StorageTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         server_testing::engineName);

}  // namespace
}  // namespace zubrel::server
