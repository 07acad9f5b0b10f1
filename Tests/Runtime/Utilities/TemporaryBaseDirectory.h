#pragma once
// A test fixture whose base directory is a fresh temporary folder, so relative paths land inside it.
#include <gtest/gtest.h>

#include "Runtime/Utilities/BaseDirectory.h"
#include "Tests/Platform/Host/TemporaryFolder.h"

class TemporaryBaseDirectory : public testing::Test
{
protected:
    void SetUp() override { SetBaseDirectory(m_Folder.Path()); }
    void TearDown() override { ClearBaseDirectory(); }

    TemporaryFolder m_Folder;
};
