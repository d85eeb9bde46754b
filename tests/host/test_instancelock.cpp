/*
 * Checks that an InstanceLock on a data folder can be claimed by one holder at a time, that other
 * folders stay free, and that the claim lasts until its holder is destroyed.
 */
#include "host/instancelock.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace lekhora;

TEST(InstanceLock, OneWindowPerDataFolder)
{
    test::TempDataFolder folder;
    test::TempDataFolder other;
    host::InstanceLock first(folder.path());
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(first.claim()) << "claiming again keeps the claim";
    {
        host::InstanceLock second(folder.path());
        EXPECT_FALSE(second.claim()) << "the folder is in use";
        host::InstanceLock elsewhere(other.path());
        EXPECT_TRUE(elsewhere.claim()) << "another data folder is free";
    }
    // first is still alive here, so the folder stays claimed after the inner locks are gone.
    host::InstanceLock stillBlocked(folder.path());
    EXPECT_FALSE(stillBlocked.claim());
}

TEST(InstanceLock, TheFolderIsFreeAgainOnceTheWindowCloses)
{
    test::TempDataFolder folder;
    {
        host::InstanceLock first(folder.path());
        ASSERT_TRUE(first.claim());
    }
    host::InstanceLock next(folder.path());
    EXPECT_TRUE(next.claim());
}
