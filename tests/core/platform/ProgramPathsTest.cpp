#include "core/platform/ProgramPaths.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

TEST(ProgramPaths, PartsOfAPath)
{
    struct Case
    {
        const char *path, *directory, *base;
    };
    const Case cases[] = {
        {"/clients/2017/Acme.D17", "/clients/2017/", "Acme"},
        {"C:\\DATA\\Acme Corp.D17", "C:\\DATA\\", "Acme Corp"},
        {"/a.b/client.v2.D17", "/a.b/", "client.v2"},
        {"/a.b/noextension", "/a.b/", "noextension"},
        {"plain.D18", "", "plain"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directoryOf(c.path), c.directory) << c.path;
        EXPECT_EQ(baseNameOf(c.path), c.base) << c.path;
    }
    EXPECT_EQ(joinPath("/", "x.D18"), "/x.D18");
    EXPECT_EQ(joinPath("/out", "x.D18"), "/out/x.D18");
    EXPECT_EQ(joinPath("/out/", "x.D18"), "/out/x.D18");
}

} // namespace
