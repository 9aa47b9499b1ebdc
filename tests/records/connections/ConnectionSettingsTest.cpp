/*
 * Pins the fixed choices of the connection form: their wire texts, their declared order, the
 * grouping of engine versions into families, default ports and display texts. Wire texts are
 * matched exactly, and the order returned by allCases is checked separately from the order
 * returned by versions, because the two differ. Several tests loop over allCases, so a newly
 * listed case is covered by them without further edits.
 */
#include "records/connections/AllCases.h"
#include "records/connections/ConnectionKind.h"
#include "records/connections/ConnectionRole.h"
#include "records/connections/DatabaseEngine.h"
#include "records/connections/EngineFamily.h"
#include "records/connections/TLSMode.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pindrel;

TEST(DatabaseEngine, RawValuesMatchExactly)
{
    EXPECT_EQ(json::fromText<DatabaseEngine>("mysql_8"), DatabaseEngine::mysql8);
    EXPECT_EQ(json::fromText<DatabaseEngine>("postgres_17"), DatabaseEngine::postgres17);
    // Nothing is normalised before matching: a missing underscore, other letter case, surrounding
    // spaces or a longer version text gives no engine.
    for (const char* text : {"mysql8", "MYSQL_8", "Mysql_8", " mysql_8", "mysql_8 ", "mysql_8_0", ""})
        EXPECT_FALSE(json::fromText<DatabaseEngine>(text)) << text;

    EXPECT_EQ(json::fromText<TLSMode>("verify-full"), TLSMode::verifyFull);
    EXPECT_EQ(json::toText(TLSMode::verifyFull), "verify-full");
    EXPECT_EQ(json::toText(TLSMode::default_), "default");
    // The C++ spellings of the cases are not wire texts; the full check is written with a hyphen
    // and the default without its underscore.
    for (const char* text : {"verifyFull", "verify_full", "Verify-full", "default_"})
        EXPECT_FALSE(json::fromText<TLSMode>(text)) << text;
    EXPECT_FALSE(json::fromText<ConnectionRole>("Source"));
    EXPECT_FALSE(json::fromText<ConnectionKind>("Standard"));
}

TEST(DatabaseEngine, CasesInDeclaredOrder)
{
    // Declaring the list constexpr makes the build fail if allCases can no longer be evaluated at
    // compile time.
    constexpr auto roles = allCases<ConnectionRole>();
    // Parentheses copy the range into a vector; braces would deduce a vector holding the two
    // iterators.
    EXPECT_EQ(std::vector(roles.begin(), roles.end()),
              (std::vector{ConnectionRole::source, ConnectionRole::hub, ConnectionRole::target}));
    constexpr auto modes = allCases<TLSMode>();
    EXPECT_EQ(std::vector(modes.begin(), modes.end()),
              (std::vector{TLSMode::default_, TLSMode::off, TLSMode::prefer, TLSMode::require, TLSMode::verifyFull}));
    // The ten engines are the 2 + 2 + 2 + 4 versions of the four families listed in the next test.
    EXPECT_EQ(allCases<DatabaseEngine>().size(), 10u);
    EXPECT_EQ(allCases<DatabaseEngine>().front(), DatabaseEngine::mysql57);
    EXPECT_EQ(allCases<ConnectionKind>().size(), 2u);
}

TEST(DatabaseEngine, FamiliesVersionsAndPorts)
{
    using E = DatabaseEngine;
    // Versions run from newest to oldest, and newest() must agree with the first entry. Declared
    // order is different: allCases starts with mysql57.
    EXPECT_EQ(versions(EngineFamily::mysql), (std::vector{E::mysql8, E::mysql57}));
    EXPECT_EQ(versions(EngineFamily::mariadb), (std::vector{E::mariadb11, E::mariadb10}));
    EXPECT_EQ(versions(EngineFamily::percona), (std::vector{E::percona8, E::percona57}));
    EXPECT_EQ(versions(EngineFamily::postgres), (std::vector{E::postgres17, E::postgres16, E::postgres15, E::postgres14}));
    EXPECT_EQ(newest(EngineFamily::mysql), E::mysql8);
    EXPECT_EQ(newest(EngineFamily::mariadb), E::mariadb11);
    EXPECT_EQ(newest(EngineFamily::percona), E::percona8);
    EXPECT_EQ(newest(EngineFamily::postgres), E::postgres17);

    // The expected port is worked out through family(), so a new engine is checked against the
    // port of the family it is assigned to.
    for (E engine : allCases<E>()) {
        const bool postgres = family(engine) == EngineFamily::postgres;
        EXPECT_EQ(defaultPort(engine), postgres ? 5432 : 3306) << json::toText(engine);
    }
    // Literal expectations back up the loop, which could not notice an engine placed in the wrong
    // family if its port followed that mistake.
    EXPECT_EQ(defaultPort(E::percona8), 3306);
    EXPECT_EQ(defaultPort(E::postgres14), 5432);
}

TEST(EngineFamily, DivergesFrom)
{
    using F = EngineFamily;
    // Percona and MySQL are the one pair of different families that does not diverge, and it is
    // checked in both directions. MariaDB diverges from MySQL even though the two share the
    // default port 3306. A family never diverges from itself in the cases listed.
    const struct {
        F a, b;
        bool diverges;
    } cases[] = {
        {F::percona, F::mysql, false}, {F::mysql, F::percona, false}, {F::mariadb, F::percona, true},
        {F::percona, F::mariadb, true}, {F::mariadb, F::mysql, true},  {F::postgres, F::mysql, true},
        {F::postgres, F::percona, true}, {F::mariadb, F::postgres, true}, {F::postgres, F::postgres, false},
        {F::mariadb, F::mariadb, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(divergesFrom(c.a, c.b), c.diverges) << json::toText(c.a) << " " << json::toText(c.b);
}

TEST(ConnectionSettings, DisplayTexts)
{
    EXPECT_EQ(title(ConnectionRole::hub), "Hub");
    EXPECT_EQ(summary(ConnectionRole::target), "Write to this server");
    EXPECT_EQ(symbol(ConnectionRole::hub), "square.stack.3d.up");
    EXPECT_EQ(title(ConnectionKind::local), "Local computer Database");
    EXPECT_EQ(summary(ConnectionKind::local), "Use a database running on this computer");
    EXPECT_EQ(title(DatabaseEngine::mysql57), "MySQL 5.7");
    EXPECT_EQ(detail(DatabaseEngine::percona8), "Percona Server 8.x");
    EXPECT_EQ(title(EngineFamily::postgres), "PostgreSQL");
    EXPECT_EQ(symbol(EngineFamily::mariadb), symbol(EngineFamily::postgres));
    // The three escaped bytes are the UTF-8 form of an em dash; the space after them ends the last
    // escape.
    EXPECT_EQ(summary(TLSMode::default_), "Whatever this engine did before \xE2\x80\x94 unchanged");
    EXPECT_EQ(title(TLSMode::verifyFull), "Verify full");
    // The loops only require some text for each case, so a case added without its wording fails
    // here while exact wording is pinned just for the samples above.
    for (auto role : allCases<ConnectionRole>())
        EXPECT_FALSE(title(role).empty() || summary(role).empty() || symbol(role).empty());
    for (auto mode : allCases<TLSMode>())
        EXPECT_FALSE(title(mode).empty() || summary(mode).empty());
    for (auto engine : allCases<DatabaseEngine>())
        EXPECT_FALSE(title(engine).empty() || detail(engine).empty());
}
