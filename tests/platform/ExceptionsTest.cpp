/*
 * Checks that plat exceptions return their UTF-8 message unchanged from both message() and what(),
 * that FileOpenError and Abort are caught as plat::Exception, and that ConvertError is caught as
 * std::exception.
 */
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

TEST(Exceptions, MessageIsUtf8AndCaughtAsBaseClass)
{
    const std::string text = "Dosya açılamadı: ölçü.txt";
    try {
        throw plat::FileOpenError(text);
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.message(), text);
        EXPECT_STREQ(e.what(), text.c_str());
    }
    try {
        throw plat::ConvertError("x");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "x");
    }
    EXPECT_THROW(throw plat::Abort(), plat::Exception);
}
