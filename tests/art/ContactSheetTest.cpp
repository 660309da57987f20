#include "art/ContactSheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Left in the temporary folder for a person to look the art over.
TEST(ContactSheet, WritesOnePngOfEveryPicture) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "bombo_pictures_contact_sheet.png";
    std::string error;
    ASSERT_TRUE(pictures::ContactSheet::Write(path.string(), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 100000u);
    std::printf("contact sheet: %s\n", path.string().c_str());
}

}  // namespace
