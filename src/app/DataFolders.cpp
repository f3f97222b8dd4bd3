#include "app/DataFolders.h"

#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "platform/Locations.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"

#include <QString>

namespace {

std::string dataRoot() { return plat::toAnsi(QString::fromUtf8(plat::Locations::get().dataRoot)); }

// Creates one folder when it does not exist; the result is not looked at.
void createMissing(const std::string& path)
{
    if (!plat::directoryExists(plat::fromAnsi(path)))
        plat::createDir(plat::fromAnsi(path));
}

// The same, building the path anew for the test and again for the creation, as
// both take today's date.
template <class PathFn>
void createMissingToday(PathFn path)
{
    if (!plat::directoryExists(plat::fromAnsi(path())))
        plat::createDir(plat::fromAnsi(path()));
}

} // namespace

void CreateDataFolders()
{
    try {
        const std::string root = dataRoot();
        createMissing(root.substr(0, root.size() - 1));
        createMissingToday([&] { return root + GetTodayString(); });
        createMissingToday([&] { return root + GetTodayString() + "/BVN"; });
        createMissingToday([&] { return root + GetTodayString() + "/LOG"; });
        createMissingToday([&] { return root + GetTodayString() + "/SVP"; });
    } catch (...) {
        plat::Dialogs::get().info("Cannot create log folder C:\\BVN\\log\\. Check if you are "
                                  "authorized create folder at this address.");
    }
}
