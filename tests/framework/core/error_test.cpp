#include "framework/core/error.h"

#include <gtest/gtest.h>

#include "framework/core/file_helper.h"

namespace {

TEST(Error, NewRecordIsEmpty) {
    const Lum::Error e;
    EXPECT_EQ(e.Domain(), 0);
    EXPECT_EQ(e.Code(), 0);
    EXPECT_EQ(e.NativeCode(), 0);
    EXPECT_EQ(e.Description(), "");
}

TEST(Error, FieldsAndTables) {
    Lum::Error e;
    e.Domain(Lum::ErrorDomain::Http);
    e.Code(Lum::ErrorCode::HttpTimeout);
    e.NativeCode(28);
    e.Description("timed out");
    EXPECT_EQ(e.Domain(), -1000);
    EXPECT_EQ(e.Code(), -1001);
    EXPECT_EQ(e.NativeCode(), 28);
    EXPECT_EQ(e.Description(), "timed out");
    EXPECT_NE(e, Lum::Error());
}

TEST(Error, FileCoperEventResetClearsItsFields) {
    Lum::FileHelper::FileCoperEvent event;
    event.EventType(Lum::FileHelper::FileCoperEvent::s_fileHandleFinish);
    event.Error(Lum::Error());
    event.Reset();
    EXPECT_EQ(event.EventType(), 0);
    EXPECT_FALSE(event.Error());
    EXPECT_EQ(event.CurCount(), 0);
    EXPECT_EQ(event.TotalCount(), 0);
    event.Operate();  // no job: nothing to hand on
}

}  // namespace
