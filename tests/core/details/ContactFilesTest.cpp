/*
 * Checks that ContactFiles::path(i), for indexes 0 to 3, gives the four kContactFiles names in
 * order, each inside the test data folder.
 */
#include "core/details/ContactFiles.h"
#include "support/core/CoreEnvironment.h"

namespace {

const char* const kContactFiles[] = {"OsobniJmeno.ext", "OsobniTelefon.ext", "OsobniEmail.ext",
                                     "OsobniWeb.ext"};

class ContactFilesTest : public CoreTest {};

TEST_F(ContactFilesTest, FileNames) {
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ContactFiles::path(i), TestEnv::dataFolder() + QLatin1String(kContactFiles[i]));
}

} // namespace
